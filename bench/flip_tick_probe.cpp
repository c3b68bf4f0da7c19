// Preloaded (LD_PRELOAD) into the program under measurement: records one line
// in the file named by FLIP_TICK_FILE for every tick of the main window's
// blink timer, the CLOCK_MONOTONIC time in nanoseconds at which the message
// loop hands the tick to the timer, before its handler runs. The program
// itself carries no hook.
//
// The probe is to cost the measured program next to nothing: it watches the
// whole application only until it has found the timer, then that one object,
// and it stores each line in a shared mapping of the file, not through a
// system call. The file has a fixed size; what follows the last line is zero
// bytes (readers take the lines that end in a newline).

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t fileSize = 4 << 20; // 200,000 ticks

bool isBlinkTimer(QObject* o) {
    return o->objectName() == QLatin1String("Timer1") &&
           std::strcmp(o->metaObject()->className(), "platform::Timer") == 0;
}

class FlipTickProbe : public QObject {
public:
    FlipTickProbe(char* map, QObject* parent) : QObject(parent), map_(map) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Timer) return false;
        if (!timer_) {
            if (!isBlinkTimer(watched)) return false;
            timer_ = watched;
            QCoreApplication::instance()->removeEventFilter(this);
            timer_->installEventFilter(this);
            // This same tick comes on to the timer's own filters, and is
            // recorded there.
            return false;
        }
        if (watched != timer_) return false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[32];
        const int n =
            std::snprintf(line, sizeof line, "%lld\n",
                          static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (used_ + std::size_t(n) > fileSize) return false;
        std::memcpy(map_ + used_, line, std::size_t(n));
        used_ += std::size_t(n);
        return false;
    }

private:
    char* map_;
    std::size_t used_ = 0;
    QObject* timer_ = nullptr;
};

void installProbe() {
    const char* path = std::getenv("FLIP_TICK_FILE");
    if (!path) return;
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, off_t(fileSize)) != 0) {
        std::perror("FLIP_TICK_FILE");
        if (fd >= 0) close(fd);
        return;
    }
    void* map = mmap(nullptr, fileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED) {
        std::perror("FLIP_TICK_FILE");
        return;
    }
    QCoreApplication::instance()->installEventFilter(
        new FlipTickProbe(static_cast<char*>(map), QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
