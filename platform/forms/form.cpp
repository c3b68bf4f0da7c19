#include "platform/forms/form.h"

#include "platform/controls/bitbtn.h"
#include "platform/controls/screen_centre.h"
#include "platform/controls/text_contrast.h"
#include "platform/forms/form_accessible.h"
#include "platform/forms/form_keys.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/modal_recall.h"
#include "platform/system/title_bar.h"
#include "platform/system/wayland_maximise.h"
#include "platform/system/window_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace platform {

Form::Form(QWidget* parent) : QWidget(parent) {
    // The form itself can hold the focus with no control focused (a hidden panel
    // leaves it there), but takes it neither by Tab nor by a click: a click where
    // no control is leaves the focus on the control that had it.
    setFocusPolicy(Qt::NoFocus);
    installFormAccessibleRole();
}

Form::~Form() = default;

void Form::loadLayout(const QString& resourcePath) {
    FormLoader::load(*this, resourcePath);
    if (borderStyle_ != bsSizeable) useFixedFrame(this); // before the native window exists
    // The form takes a bitmap button's modal result as its own, before the
    // button's click handler runs.
    for (BitBtn* b : findChildren<BitBtn*>())
        connect(b, &BitBtn::modalResultChosen, this, &Form::setModalResult);
    applyColours();
}

void Form::applyColours() {
    setPalette(readablePalette(formPalette(QApplication::palette(this))));
    // A control's own colour from the layout ("textColor"), as near as it can
    // stay while readable on the control's backgrounds (red on white becomes
    // a darker red); shaded anew for new backgrounds.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant colour = w->property("textColor");
        if (colour.isValid()) setReadableTextColour(w, QColor(colour.toString()));
    }
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (modalLoop_ && result != mrNone) modalLoop_->exit();
}

namespace {
void activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    // A platform that still counts the window as focused ignores the request;
    // the window must be the active one all the same.
    if (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle() &&
        QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}
} // namespace

int Form::showModal() {
    modalResult_ = mrNone;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    activate(this);
    if (modalResult_ == mrNone && isVisible()) {
        const ModalRecall recall(this);
        loop.exec(QEventLoop::DialogExec);
    }
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // The window that was active before takes the activation back.
    if (previous && previous->isVisible()) activate(previous);
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void Form::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) activationPending_ = true;
    placement_.shown(this);
    showEmptyCaptionAsNothing(this); // the native window has just taken the caption
    refuseMaximiseWhileFixedSize(this);
    QWidget::showEvent(e);
}

void Form::placeOnScreen() {
    switch (position_) {
    case poDesigned:
        placeFrameCorner(this, property("designedPos").toPoint());
        break;
    case poScreenCenter:
        centreOnScreen(this);
        break;
    case poDefault:
        break;
    }
}

void Form::closeEvent(QCloseEvent* e) {
    e->accept();
    if (modalLoop_) {
        // Closed by the close box, Alt+F4 or a quit request: Cancel, no handler.
        setModalResult(mrCancel);
        return;
    }
    emit closed();
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        placement_.activated(this);
        if (activationPending_) {
            activationPending_ = false;
            emit activated();
        }
        break;
    case QEvent::KeyPress:
        // Keys for the form itself, with no control focused; not those that a
        // focused control (a read-only edit box) left unhandled to its parents.
        if (QWidget* focus = QApplication::focusWidget(); !focus || focus == this) {
            if (handleFormKey(*this, this, static_cast<QKeyEvent*>(e))) return true;
        }
        break;
    case QEvent::WindowTitleChange:
        showEmptyCaptionAsNothing(this);
        break;
    case QEvent::ApplicationPaletteChange: {
        const bool handled = QWidget::event(e);
        applyColours();
        return handled;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

bool Form::controlEvent(QWidget* control, QEvent* e) {
    if (control == this || control->window() != this) return false;
    if (e->type() == QEvent::KeyPress)
        return handleFormKey(*this, control, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::Hide && !e->spontaneous()) keepFocusAfterHide(*this, control);
    return false;
}

} // namespace platform
