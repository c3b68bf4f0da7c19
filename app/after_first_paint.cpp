#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace startup {

namespace {

// Watches the window's paints; deletes itself once it has run the work.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // After the paint and its flush to the screen: from the next round of the loop.
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { run(); });
        return QObject::eventFilter(watched, e);
    }

private:
    void run() {
        if (!then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

} // namespace startup
