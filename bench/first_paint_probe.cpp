// Preloaded (LD_PRELOAD) into a Qt Widgets program under measurement, on X11:
// at the first paint of a visible window it writes the CLOCK_MONOTONIC time in
// nanoseconds to the file named by FIRST_PAINT_FILE and ends the program.
// The same probe goes into every program compared, so none carries a hook of
// its own.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A round trip to the X server: the painted pixels have reached it. Not
// QGuiApplication::sync(), which also handles the events queued meanwhile:
// the program's own work for after its first paint among them.
void roundTrip() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void reportAndExit() {
    roundTrip();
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
        // The window's own paint: it comes only when the window is drawn for
        // the screen. A control's paint can also come from a drawing into an
        // image of its own (QWidget::render), which puts nothing on the screen.
        if (!seen_ && e->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            static_cast<QWidget*>(watched)->isVisible()) {
            seen_ = true;
            // Posted: handled once the whole window has been painted and
            // flushed; at high priority, ahead of whatever the program itself
            // queued for after its first paint, which is not start-up.
            QCoreApplication::postEvent(this, new QEvent(reportEvent), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* e) override {
        if (e->type() == reportEvent) reportAndExit();
        return QObject::event(e);
    }

private:
    static constexpr QEvent::Type reportEvent = QEvent::Type(QEvent::User + 1);
    bool seen_ = false;
};

void installProbe() {
    if (!std::getenv("FIRST_PAINT_FILE")) return;
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
