// Preloaded (LD_PRELOAD) into duomira under measurement: FIRST_OPEN_DELAY_MS
// after the main window's first paint (as a user would wait), it presses the
// first "Load" button and writes the nanoseconds from that press to the
// chooser's first paint to the file named by FIRST_OPEN_FILE, then ends the
// program. The same probe goes into every build compared.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstOpenProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->isVisible()) return false;
        if (!main_) {
            main_ = window;
            const char* delay = std::getenv("FIRST_OPEN_DELAY_MS");
            QTimer::singleShot(delay ? std::atoi(delay) : 500, this, &FirstOpenProbe::press);
        } else if (pressedAt_ && window != main_ && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, this, &FirstOpenProbe::report);
        }
        return false;
    }

private:
    void press() {
        auto* button = main_->findChild<QAbstractButton*>(QStringLiteral("Button1"));
        if (!button) _exit(3);
        pressedAt_ = nowNs();
        button->click(); // opens the chooser modally: returns when it closes
    }
    void report() {
        // A round trip to the window server: the painted pixels have reached it.
        QGuiApplication::sync();
        const long long ns = nowNs() - pressedAt_;
        if (FILE* out = std::fopen(std::getenv("FIRST_OPEN_FILE"), "w")) {
            std::fprintf(out, "%lld\n", ns);
            std::fclose(out);
        }
        _exit(0);
    }

    QWidget* main_ = nullptr;
    long long pressedAt_ = 0;
    bool reported_ = false;
};

void installProbe() {
    if (!std::getenv("FIRST_OPEN_FILE")) return;
    QCoreApplication::instance()->installEventFilter(
        new FirstOpenProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
