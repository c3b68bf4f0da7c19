#include "platform/session_end.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <windows.h>

namespace platform {

namespace {

// The system ends a session by asking every top-level window (WM_QUERYENDSESSION,
// which Qt answers through its session manager) and then telling it
// (WM_ENDSESSION): the system ends the process as soon as that message
// returns, so the program ends there and then, with exit code 0. It writes
// nothing and keeps nothing, so there is nothing left to finish.
class EndSessionFilter : public QObject, public QAbstractNativeEventFilter {
public:
    EndSessionFilter(QObject* context, std::function<void()> quit)
        : QObject(context), quit_(std::move(quit)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EndSessionFilter() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || done_) return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE) return false;
        done_ = true; // every top-level window gets the message
        quit_();
        ::ExitProcess(0);
    }

private:
    std::function<void()> quit_;
    bool done_ = false;
};

} // namespace

// Windows sends no termination signal to a window program: the end of the
// session comes as messages.
void onTerminationSignal(QObject* context, std::function<void()> quit) {
    static bool watching = false;
    if (watching) return;
    watching = true;
    new EndSessionFilter(context, std::move(quit));
}

// Nothing to give back: no signal was taken.
void endTerminationSignalWatch() {}

} // namespace platform
