// Preloaded (LD_PRELOAD) into a Qt Widgets program under measurement: at the
// first paint of a visible window it writes the CLOCK_MONOTONIC time in
// nanoseconds to the file named by FIRST_PAINT_FILE and ends the program.
// The same probe goes into every program compared, so none carries a hook of
// its own.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

void reportAndExit() {
    // A round trip to the window server: the painted pixels have reached it.
    QGuiApplication::sync();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (const char* path = std::getenv("FIRST_PAINT_FILE")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n", ns);
            std::fclose(out);
        }
    }
    // Teardown is not part of start-up: leave at once.
    _exit(0);
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->isVisible()) {
            seen_ = true;
            // Queued: runs once the whole window has been painted and flushed.
            QTimer::singleShot(0, &reportAndExit);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void installProbe() {
    if (!std::getenv("FIRST_PAINT_FILE")) return;
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
