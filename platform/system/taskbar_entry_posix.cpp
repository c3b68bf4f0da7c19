#include "platform/system/taskbar_entry.h"

#include <QWidget>

namespace platform {

// A window manager's taskbar reads a window's icon name (_NET_WM_ICON_NAME).
void showTaskbarTitle(QWidget* mainWindow, const QString& title) {
    mainWindow->setWindowIconText(title);
}

void minimiseToTaskbar(QWidget* mainWindow) {
    mainWindow->showMinimized();
}

} // namespace platform
