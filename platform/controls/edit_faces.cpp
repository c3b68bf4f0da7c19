#include "platform/controls/edit_faces.h"

#include "platform/controls/cover_watch.h"
#include "platform/system/frame_surface.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <utility>

namespace platform {

namespace {
// Events that never change how an edit without the focus looks; any other
// drops the frames, which are drawn again as they are next needed.
bool leavesLook(QEvent::Type type) {
    switch (type) {
    case QEvent::Paint:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::InputMethodQuery:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}
} // namespace

EditFaces::EditFaces(QLineEdit* edit) : QObject(edit), edit_(edit) {
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &EditFaces::sync);
    connect(edit, &QLineEdit::textChanged, this, &EditFaces::showFace);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &EditFaces::showFace);
    connect(edit, &QLineEdit::selectionChanged, this, &EditFaces::showFace);
    edit->installEventFilter(this);
    QAccessible::installActivationObserver(this);
    // Frames start from the edit's first paint by the toolkit.
    if (edit->isVisible()) edit->update();
}

EditFaces::~EditFaces() {
    QAccessible::removeActivationObserver(this);
}

void EditFaces::setText(const QString& text) {
    // What QLineEdit::setText leaves: the whole text, the cursor at its end,
    // nothing selected.
    const Face face{text, int(text.size()), -1, 0};
    bool kept = false;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        kept = kept || (kept_[i] && faces_[i] == face);
    // Only the screen shows the edit's text while it is shown from frames and
    // has no focus; assistive technology reads the edit itself.
    if (presenting_ && kept && text.size() <= edit_->maxLength() && !QAccessible::isActive()) {
        pending_ = text;
        if (text == edit_->text() && edit_->cursorPosition() == face.cursor &&
            !edit_->hasSelectedText())
            pending_.reset();
        showFace();
        return;
    }
    pending_.reset();
    edit_->setText(text);
}

void EditFaces::takePending() {
    if (!pending_) return;
    const QString text = *std::exchange(pending_, std::nullopt);
    edit_->setText(text);
}

void EditFaces::accessibilityActiveChanged(bool active) {
    if (active) takePending();
}

EditFaces::Face EditFaces::faceNow() const {
    if (pending_) return {*pending_, int(pending_->size()), -1, 0};
    return {edit_->text(), edit_->cursorPosition(), edit_->selectionStart(),
            edit_->selectedText().size()};
}

void EditFaces::markStale() {
    // The frames are to be drawn from the edit as it is.
    takePending();
    // Where the display has no frame surface there is nothing to draw again.
    if (unavailable_ || !toolkitPainted_) return;
    kept_.fill(false);
    later_.start();
}

void EditFaces::showFace() {
    if (!presenting_) return;
    const Face face = faceNow();
    int slot = -1;
    for (int i = 0; i < int(faces_.size()); ++i)
        if (kept_[std::size_t(i)] && faces_[std::size_t(i)] == face) slot = i;
    if (slot < 0 && pending_) {
        // A frame is drawn from the edit itself, which takes its text first.
        takePending();
        showFace();
        return;
    }
    if (slot < 0) {
        // Drawn as the toolkit draws it, with what lies under it.
        slot = shown_ == 0 ? 1 : 0;
        const qreal ratio = edit_->devicePixelRatioF();
        drawing_ = true;
        QImage frame(deviceGeometry_.size(), QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        {
            QPainter p(&frame);
            QWidget* window = edit_->window();
            const QRect inWindow(edit_->mapTo(window, QPoint(0, 0)), edit_->size());
            // What lies under the edit (the window leaves out a widget whose
            // updates are off), then the edit over it.
            window->render(&p, QPoint(), QRegion(inWindow),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
            edit_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        drawing_ = false;
        surface_->keep(slot, frame);
        faces_[std::size_t(slot)] = face;
        kept_[std::size_t(slot)] = true;
        shown_ = -1;
    }
    if (slot != shown_) {
        surface_->present(slot);
        shown_ = slot;
    }
}

void EditFaces::setPresenting(bool presenting) {
    if (presenting == presenting_) {
        showFace();
        return;
    }
    presenting_ = presenting;
    if (presenting) {
        // The toolkit no longer draws the edit; what it drew last stays on
        // screen until the surface shows over it.
        edit_->setUpdatesEnabled(false);
        showFace();
        surface_->setShown(true);
    } else {
        // Drawn by the toolkit before the surface goes, so that what shows
        // then is current.
        takePending();
        edit_->setUpdatesEnabled(true);
        edit_->repaint();
        if (surface_) surface_->setShown(false);
        shown_ = -1;
    }
}

void EditFaces::sync() {
    takePending();
    kept_.fill(false);
    if (!surface_ && !unavailable_ && edit_->isVisible() &&
        edit_->window()->testAttribute(Qt::WA_WState_Created)) {
        surface_ = FrameSurface::create(edit_->window());
        unavailable_ = !surface_;
        if (surface_) {
            cover_ = new CoverWatch(edit_);
            connect(cover_, &CoverWatch::changed, this, &EditFaces::markStale);
        }
    }
    const bool can = surface_ && edit_->isVisible() && !edit_->hasFocus() &&
                     !edit_->size().isEmpty() && cover_->covered().isEmpty();
    if (can) {
        QWidget* window = edit_->window();
        deviceGeometry_ = FrameSurface::toDevicePixels(
            QRect(edit_->mapTo(window, QPoint(0, 0)), edit_->size()), edit_->devicePixelRatioF());
        surface_->setGeometry(deviceGeometry_);
        surface_->setVisibleRegion(QRect(QPoint(0, 0), deviceGeometry_.size()));
    }
    setPresenting(can);
}

bool EditFaces::eventFilter(QObject* watched, QEvent* e) {
    if (watched != edit_ || drawing_) return false;
    if (e->type() == QEvent::Paint && !toolkitPainted_) {
        // Not while the window is being shown: making the surface and drawing
        // the first frame would hold its first paint back.
        toolkitPainted_ = true;
        markStale();
        return false;
    }
    // What drawing a frame sends the edit is no change of its look.
    if (leavesLook(e->type())) return false;
    // A cursor is to blink, or nothing is to show: the toolkit draws (or
    // hides) the edit at once.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::Hide) setPresenting(false);
    markStale();
    return false;
}

} // namespace platform
