// Preloaded (LD_PRELOAD) into the program under measurement: appends one line
// to the file named by FLIP_TICK_FILE for every tick of the main window's
// blink timer, the CLOCK_MONOTONIC time in nanoseconds at which the message
// loop hands the tick to the timer, before its handler runs. The program
// itself carries no hook.

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

class FlipTickProbe : public QObject {
public:
    FlipTickProbe(int fd, QObject* parent) : QObject(parent), fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Timer && watched->objectName() == QLatin1String("Timer1") &&
            std::strcmp(watched->metaObject()->className(), "platform::Timer") == 0) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            char line[32];
            const int n =
                std::snprintf(line, sizeof line, "%lld\n",
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            // One short write to a file in a temporary folder: a few microseconds
            // inside the measured time, the same for every picture size.
            if (write(fd_, line, std::size_t(n)) != n) std::fputs("flip tick lost\n", stderr);
        }
        return false;
    }

private:
    int fd_;
};

void installProbe() {
    const char* path = std::getenv("FLIP_TICK_FILE");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("FLIP_TICK_FILE");
        return;
    }
    QCoreApplication::instance()->installEventFilter(
        new FlipTickProbe(fd, QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
