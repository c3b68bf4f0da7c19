#include "platform/system/minimised_window.h"

#include <QWidget>

// Windows reports a minimise to Qt as it happens: Qt's state is the system's.
namespace platform {

bool minimisedNow(QWidget* window) {
    return window->isMinimized();
}

void restoreMinimised(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace platform
