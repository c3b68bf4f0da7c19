#include "platform/forms/form.h"

#include "platform/base/errors.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/screen_centre.h"
#include "platform/controls/text_contrast.h"
#include "platform/filectrls/links.h"
#include "platform/forms/accessibility.h"
#include "platform/forms/form_accessible.h"
#include "platform/forms/form_handlers.h"
#include "platform/forms/form_keys.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/modal_recall.h"
#include "platform/system/title_bar.h"
#include "platform/system/wayland_maximise.h"
#include "platform/system/window_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMetaEnum>
#include <QPointer>
#include <QWindow>

namespace platform {

Form::Form(QWidget* parent) : QWidget(parent) {
    // The form itself can hold the focus with no control focused (a hidden panel
    // leaves it there), but takes it neither by Tab nor by a click: a click where
    // no control is leaves the focus on the control that had it.
    setFocusPolicy(Qt::NoFocus);
    installFormAccessibleRole(staticMetaObject);
    installFormKeyRules(staticMetaObject);
}

Form::~Form() = default;

namespace {

// A setting of the root that the builder took as a number (-1 for a name
// that the enumeration lacks) fails the layout unless it is one of the names.
template <class Enum> Enum requireNamed(const QWidget& form, const char* setting, int value) {
    const QMetaEnum names = QMetaEnum::fromType<Enum>();
    if (names.valueToKey(value)) return Enum(value);
    QStringList keys;
    for (int i = 0; i < names.keyCount(); ++i)
        keys.push_back(QString::fromLatin1(names.key(i)));
    throw LayoutError(
        QStringLiteral("Form %1: %2 is none of %3")
            .arg(form.objectName(), QString::fromLatin1(setting), keys.join(QStringLiteral(", "))));
}

} // namespace

void Form::loadLayout(const QString& resourcePath) {
    const LoadedLayout layout = FormLoader::load(*this, resourcePath);
    borderStyle_ = requireNamed<BorderStyle>(*this, "borderStyle", layout.root.borderStyle);
    position_ = requireNamed<Position>(*this, "position", layout.root.position);
    designedPosition_ = layout.root.designedPosition;
    applyBorderStyle();
    if (borderStyle_ != bsSizeable) useFixedFrame(this); // before the native window exists
    bindHandlers(*this, layout.connections);
    // The file-system controls find the controls they drive and start on the
    // process's current folder.
    linkFileControls(this);
    // The form takes a bitmap button's modal result as its own, before the
    // button's click handler runs.
    for (BitBtn* b : findChildren<BitBtn*>())
        connect(b, &BitBtn::modalResultChosen, this, &Form::setModalResult);
    applyColours();
    refreshAccessibleRoles(this);
}

void Form::applyBorderStyle() {
    switch (borderStyle_) {
    case bsSizeable:
        return;
    case bsSingle:
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        break;
    case bsDialog:
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        break;
    }
    setFixedSize(size());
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
        placeFrameCorner(this, designedPosition_);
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

} // namespace platform
