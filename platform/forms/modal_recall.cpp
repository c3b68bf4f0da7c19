#include "platform/forms/modal_recall.h"

#include "platform/system/minimised_window.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {

// On X11 a window blocked by a modal one hands every focus it gets on to the
// modal window, and an unmapped (minimised) window cannot take it; the click
// itself is dropped. So the X events are watched before Qt drops them.
class ModalRecall::NativeWatch : public QAbstractNativeEventFilter {
public:
    explicit NativeWatch(ModalRecall& owner) : owner_(owner) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#if QT_CONFIG(xcb)
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t target = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
            target = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
            break;
        case XCB_FOCUS_IN:
            target = reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
            break;
        default:
            return false;
        }
        if (isOtherWindowOfOurs(target)) owner_.turnedToOther();
#else
        (void)eventType;
        (void)message;
#endif
        return false; // Qt handles the event as it would
    }

private:
    bool isOtherWindowOfOurs(WId id) const {
        const QWidget* modal = owner_.modal_;
        if (!modal || !modal->windowHandle() || modal->windowHandle()->winId() == id) return false;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.begin(), windows.end(),
                           [id](const QWindow* w) { return w->handle() && w->winId() == id; });
    }

    ModalRecall& owner_;
};

ModalRecall::ModalRecall(QWidget* modal)
    : modal_(modal), native_(std::make_unique<NativeWatch>(*this)) {
    qApp->installNativeEventFilter(native_.get());
    // Where the window system reports the activation of a blocked window.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus && modal_ && focus != modal_->windowHandle()) turnedToOther();
    });
}

ModalRecall::~ModalRecall() {
    qApp->removeNativeEventFilter(native_.get());
}

void ModalRecall::turnedToOther() {
    if (!modal_) return;
    // Not from inside the window system's event: the restore maps the window
    // anew. The window system, not Qt's state, says whether it is minimised:
    // Qt's lags behind its reports.
    QTimer::singleShot(0, this, [this] {
        QWidget* modal = modal_;
        if (modal && modal->isVisible() && minimisedNow(modal)) restoreMinimised(modal);
    });
}

} // namespace platform
