#include "platform/system/session_end.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signalSocket[2] = {-1, -1};
sigset_t watched; // the signals given to noteSignal

// Only what is safe inside a signal handler: one byte to the message loop.
void noteSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

} // namespace

void onTerminationSignal(QObject* context, std::function<void()> quit) {
    if (signalSocket[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0)
        return; // the signal keeps its usual effect
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    sigemptyset(&watched);
    sigaddset(&watched, SIGTERM);
    // An interrupt (Ctrl+C) and a hang-up (the terminal closed) end the
    // program the same way, unless they were ignored when it started: nohup
    // and a shell's background jobs ask for that, and keep getting it.
    for (const int number : {SIGINT, SIGHUP}) {
        struct sigaction before = {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
        sigaddset(&watched, number);
    }
}

void endTerminationSignalWatch() {
    if (signalSocket[0] < 0) return;
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        if (sigismember(&watched, number) == 1) std::signal(number, SIG_DFL);
}

} // namespace platform
