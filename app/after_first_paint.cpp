#include "app/after_first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace startup {

namespace {

// Watches the window's paints; deletes itself once it has run the work.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then)) {
        // Application-wide until it has run: input can come before the timer.
        qApp->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
            // After the paint and its flush to the screen: from the next round of the loop.
            if (watched == window_) QTimer::singleShot(0, this, [this] { run(); });
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // Whatever the user does first may need what the work makes (a
            // click on a load button, the chooser): done before it is handled.
            run();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void run() {
        if (!then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
        then();
    }

    QWidget* window_;
    std::function<void()> then_;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

} // namespace startup
