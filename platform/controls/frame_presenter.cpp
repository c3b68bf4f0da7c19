#include "platform/controls/frame_presenter.h"

#include "platform/controls/cover_watch.h"
#include "platform/controls/image_view.h"
#include "platform/system/frame_surface.h"

#include <QChildEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {
// Frames are kept for two views, the pair a blink alternates; a box with more
// views is drawn by the toolkit.
constexpr int kFrameSlots = 2;

// While frames are presented the toolkit neither draws the views nor copies
// them to the screen: a flip is a raise, which would otherwise repaint the
// whole visible area under the surface.
void setDrawnByToolkit(QWidget* view, bool drawn) {
    if (view->updatesEnabled() != drawn) view->setUpdatesEnabled(drawn);
}

qint64 generationOf(const QWidget* view) {
    const auto* image = qobject_cast<const ImageView*>(view);
    return image ? image->drawingGeneration() : 0;
}
} // namespace

struct FramePresenter::Look {
    struct View {
        const QWidget* widget;
        QRect geometry;
        qint64 generation;
        bool operator==(const View&) const = default;
    };
    QRect deviceGeometry;
    qreal ratio = 1;
    QRgb background = 0;
    QPoint contentsAt;
    QVector<View> views;
    bool operator==(const Look&) const = default;
};

FramePresenter::FramePresenter(QWidget* viewport, QWidget* contents)
    : QObject(viewport), viewport_(viewport), contents_(contents) {
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, [this] { sync(); });
    viewport_->installEventFilter(this);
    contents_->installEventFilter(this);
    for (QObject* child : contents_->children())
        if (child->isWidgetType()) watchView(child);
}

void FramePresenter::watchView(QObject* view) {
    view->installEventFilter(this);
}

void FramePresenter::followDrawing(QObject* view) {
    // Only once the view is whole: a child being added is still a bare QObject.
    if (auto* image = qobject_cast<ImageView*>(view))
        connect(image, &ImageView::drawingChanged, this, &FramePresenter::markStale,
                Qt::UniqueConnection);
}

FramePresenter::~FramePresenter() = default;

QVector<QWidget*> FramePresenter::views() const {
    QVector<QWidget*> result;
    for (QObject* child : contents_->children())
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible())
            result.append(static_cast<QWidget*>(child));
    return result;
}

void FramePresenter::start() {
    if (shown_ || unavailable_) return;
    if (!surface_) {
        surface_ = FrameSurface::create(viewport_->window());
        if (!surface_) {
            unavailable_ = true;
            return;
        }
        // Whatever lies over the box (a panel shown over the display area) is
        // left out of the surface, where the toolkit draws it; immediately, so
        // that such a panel is never hidden under the surface.
        cover_ = new CoverWatch(viewport_);
        connect(cover_, &CoverWatch::changed, this, [this] {
            if (isPresenting()) sync();
        });
    }
    shown_ = true;
    look_.reset();
    for (QObject* child : contents_->children())
        followDrawing(child);
    sync();
}

void FramePresenter::markStale() {
    stale_ = true;
    later_.start();
}

void FramePresenter::stop() {
    if (!shown_) return;
    shown_ = false;
    stale_ = true;
    surface_->setShown(false);
    surface_->dropAll();
    presented_ = nullptr;
    look_.reset();
    // The toolkit draws the views again from here on.
    for (QObject* child : contents_->children())
        if (child->isWidgetType()) setDrawnByToolkit(static_cast<QWidget*>(child), true);
}

void FramePresenter::drawFrames(const QVector<QWidget*>& views, const QRect& deviceGeometry,
                                qreal ratio) {
    drawing_ = true;
    framed_.clear();
    for (QWidget* front : views) {
        QImage frame(deviceGeometry.size(), QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        {
            QPainter p(&frame);
            viewport_->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            for (QWidget* view : views)
                if (view != front)
                    view->render(&p, view->mapTo(viewport_, QPoint(0, 0)), QRegion(),
                                 QWidget::DrawChildren);
            front->render(&p, front->mapTo(viewport_, QPoint(0, 0)), QRegion(),
                          QWidget::DrawChildren);
        }
        surface_->keep(int(framed_.size()), frame);
        framed_.append(front);
    }
    drawing_ = false;
}

void FramePresenter::sync() {
    if (!shown_ || drawing_) return;
    const QVector<QWidget*> now = views();
    if (now.size() > kFrameSlots || viewport_->size().isEmpty()) {
        // Not a pair: the toolkit draws.
        const bool wasShowing = shown_;
        stop();
        shown_ = false;
        if (wasShowing) unavailable_ = true;
        return;
    }
    const qreal ratio = viewport_->devicePixelRatioF();
    Look look;
    look.ratio = ratio;
    look.deviceGeometry = FrameSurface::toDevicePixels(
        QRect(viewport_->mapTo(viewport_->window(), QPoint(0, 0)), viewport_->size()), ratio);
    look.background = viewport_->palette().color(viewport_->backgroundRole()).rgba();
    look.contentsAt = contents_->pos();
    for (QWidget* view : now)
        look.views.append({view, view->geometry(), generationOf(view)});
    // Their order is what a flip changes, and each frame has its own already.
    std::sort(look.views.begin(), look.views.end(),
              [](const Look::View& a, const Look::View& b) { return a.widget < b.widget; });
    const QRegion covered = cover_->covered();

    surface_->setGeometry(look.deviceGeometry);
    QRegion visible(QRect(QPoint(0, 0), look.deviceGeometry.size()));
    for (const QRect& r : covered)
        visible -= FrameSurface::toDevicePixels(r, ratio);
    surface_->setVisibleRegion(visible);

    for (QWidget* view : now)
        setDrawnByToolkit(view, false);
    const bool redraw = !look_ || !(*look_ == look);
    if (redraw) {
        drawFrames(now, look.deviceGeometry, ratio);
        look_ = std::make_unique<Look>(look);
    }
    QWidget* front = now.isEmpty() ? nullptr : now.last();
    const qsizetype slot = framed_.indexOf(QPointer<QWidget>(front));
    if (redraw || front != presented_) {
        if (slot >= 0) surface_->present(int(slot));
        presented_ = front;
    }
    surface_->setShown(slot >= 0);
    stale_ = false;
}

bool FramePresenter::presentFront() {
    // The front view is the last one shown; nothing else may have changed
    // since the frames were drawn, else the whole look is compared anew.
    if (stale_ || !look_) return false;
    const QObjectList& children = contents_->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isWidgetType() || !static_cast<QWidget*>(*it)->isVisible()) continue;
        auto* front = static_cast<QWidget*>(*it);
        const qsizetype slot = framed_.indexOf(QPointer<QWidget>(front));
        if (slot < 0) return false;
        if (front != presented_) {
            surface_->present(int(slot));
            presented_ = front;
        }
        return true;
    }
    return false;
}

bool FramePresenter::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (watched == viewport_) {
        // The first frames wait for the box's first paint by the toolkit:
        // drawn while the window is being shown, they would hold its first
        // paint back, and they show nothing more than the toolkit draws then.
        if (type == QEvent::Show) {
            if (toolkitPainted_)
                start();
            else
                startAfterPaint_ = true;
        }
        if (type == QEvent::Paint && !toolkitPainted_) {
            toolkitPainted_ = true;
            if (startAfterPaint_)
                QTimer::singleShot(0, this, [this] {
                    if (startAfterPaint_ && viewport_->isVisible()) start();
                    startAfterPaint_ = false;
                });
        }
        if (type == QEvent::Hide) {
            startAfterPaint_ = false;
            stop();
        }
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::PaletteChange ||
            type == QEvent::ScreenChangeInternal)
            markStale();
        return false;
    }
    if (watched == contents_) {
        if (type == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType()) watchView(child);
        }
        if (type == QEvent::ChildPolished) followDrawing(static_cast<QChildEvent*>(e)->child());
        if (type == QEvent::Move || type == QEvent::ChildRemoved) markStale();
        return false;
    }
    if (static_cast<QObject*>(watched)->parent() == contents_) {
        if (type == QEvent::Paint && isPresenting() && !drawing_) {
            // What the toolkit would draw here is already in the frames.
            sync();
            return true;
        }
        // A flip: presented at once, in the tick that made it.
        if (type == QEvent::ZOrderChange && isPresenting() && !presentFront()) sync();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
            type == QEvent::Hide)
            markStale();
        return false;
    }
    return false;
}

} // namespace platform
