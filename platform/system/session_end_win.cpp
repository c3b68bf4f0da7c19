#include "platform/system/session_end.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <windows.h>

namespace platform {

namespace {

// The system ends a session by asking every top-level window (WM_QUERYENDSESSION,
// agreed to at once) and then telling it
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

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG" || done_) return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_QUERYENDSESSION) {
            // Agreed here, so the windows stay until the session really
            // ends: closed at the question, they would leave the system
            // nothing to tell, and it would end the process mid-shutdown.
            *result = TRUE;
            return true;
        }
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE) return false;
        done_ = true; // every top-level window gets the message
        quit_();
        // At once, not through ExitProcess: the libraries' detach work would
        // race the system, which ends the process as soon as its windows are
        // gone, and its code then is not ours.
        ::TerminateProcess(::GetCurrentProcess(), 0);
        return true;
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
