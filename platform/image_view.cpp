#include "platform/image_view.h"

#include "platform/application.h"
#include "platform/errors.h"

#include <QPaintEvent>
#include <QTimer>
#include <QPainter>

namespace platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::~ImageView() = default;

void ImageView::setPicture(const Picture& picture) {
    picture_ = picture;
    stretched_ = QImage();
    stretchedFrom_ = 0;
    if (autoSize_ && picture_.width() > 0 && picture_.height() > 0)
        resize(picture_.width(), picture_.height());
    pictureLayoutChanged();
}

void ImageView::setAutoSize(bool on) {
    autoSize_ = on;
    if (on && picture_.width() > 0 && picture_.height() > 0)
        resize(picture_.width(), picture_.height());
}

void ImageView::setStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    stretched_ = QImage();
    pictureLayoutChanged();
}

void ImageView::setCenter(bool on) {
    if (on == center_) return;
    center_ = on;
    pictureLayoutChanged();
}

void ImageView::bringToFront() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    const QObjectList& siblings = parent->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if ((*it)->isWidgetType()) {
            if (*it == this) return;
            break;
        }
    }
    // An opaque view repaints only itself when raised, and without clearing.
    raise();
}

QRect ImageView::pictureRect() const {
    if (stretch_) return rect();
    const QSize size(picture_.width(), picture_.height());
    if (!center_) return QRect(QPoint(0, 0), size);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ImageView::setOpaque(bool opaque) {
    if (opaque == testAttribute(Qt::WA_OpaquePaintEvent)) return;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageView::pictureLayoutChanged() {
    // Opaque only where the picture covers the whole view: elsewhere what lies
    // under the view must be drawn first.
    setOpaque(!picture_.isEmpty() && pictureRect().contains(rect()));
    update();
}

void ImageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (stretch_ || center_)
        pictureLayoutChanged();
    else
        setOpaque(!picture_.isEmpty() && pictureRect().contains(rect()));
}

const QImage& ImageView::rasterToDraw(const QImage& drawable) {
    if (!stretch_) return drawable;
    if (stretched_.size() != size() || stretchedFrom_ != drawable.cacheKey()) {
        stretched_ = drawable.isNull() || size().isEmpty()
                         ? QImage()
                         : drawable.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        stretchedFrom_ = drawable.cacheKey();
    }
    return stretched_;
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (picture_.isEmpty()) return;
    const QImage* drawable = nullptr;
    try {
        drawable = &picture_.drawable();
    } catch (const std::exception& error) {
        // Reported once the paint is over: a modal box must not run inside a
        // paint, nor an error unwind through the toolkit's painting. The picture
        // keeps what it could decode, and that is drawn now.
        const QString message = messageOf(error);
        QTimer::singleShot(0, qApp, [message] {
            if (auto* app = Application::instance())
                app->showException(Error(message));
        });
        drawable = &picture_.drawable();
    }
    const QImage& raster = rasterToDraw(*drawable);
    const QPoint origin = stretch_ ? QPoint(0, 0) : pictureRect().topLeft();
    const QRect covered(origin, raster.size());
    if (!covered.contains(rect()) && testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Less was decoded than the picture's size promised: let the parts it
        // leaves show what lies under the view.
        setOpaque(false);
        update();
    }
    if (raster.isNull()) return;
    // Only the exposed part is drawn, so a repaint costs the same for any size of picture.
    const bool direct = raster.format() == QImage::Format_RGB32 ||
                        raster.format() == QImage::Format_ARGB32_Premultiplied;
    QPainter p(this);
    for (const QRect& exposed : e->region()) {
        const QRect target = exposed.intersected(covered);
        if (target.isEmpty()) continue;
        const QRect source = target.translated(-origin);
        if (direct)
            p.drawImage(target, raster, source);
        else
            p.drawImage(target.topLeft(), raster.copy(source));
    }
}

} // namespace platform
