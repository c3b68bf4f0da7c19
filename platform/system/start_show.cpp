#include "platform/system/start_show.h"

#include "platform/system/taskbar_entry.h"
#include "platform/system/window_frame.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Gives a window maximised at the start its fixed size back once it is
// restored, and then goes.
class FixedSizeOnRestore : public QObject {
public:
    FixedSizeOnRestore(QWidget* window, QSize size) : QObject(window), size_(size) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::WindowStateChange &&
            !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            restoreFixedFrame(window);
            window->setFixedSize(size_);
            deleteLater();
        }
        return false;
    }

private:
    QSize size_;
};

} // namespace

void showMainWindowAtStart(QWidget* window, StartShow request) {
    switch (request) {
    case StartShow::Maximised:
        // A fixed size would hold the maximised window at its own size, the
        // rest of the screen left undrawn; being maximised, it is not resized.
        if (window->minimumSize() == window->maximumSize()) {
            new FixedSizeOnRestore(window, window->size());
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            useMaximisableFrame(window);
        }
        window->showMaximized();
        window->activateWindow();
        break;
    case StartShow::Minimised:
        window->show();
        minimiseToTaskbar(window);
        break;
    case StartShow::Normal:
        window->show();
        window->activateWindow();
        break;
    }
}

} // namespace platform
