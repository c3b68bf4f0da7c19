#pragma once
// The application's entry in the taskbar and the task-switch list: it reads
// the application's title whatever the main window's caption, and minimising
// the main window minimises the whole application to it.

class QString;
class QWidget;

namespace platform {

// Makes the entry read title for the application whose main window is
// mainWindow. On Windows a window of the application's own holds the entry:
// it owns the main window (which then has no entry of its own), and minimising,
// restoring and closing from the taskbar go through it. Elsewhere the entry is
// the main window's icon text.
void showTaskbarTitle(QWidget* mainWindow, const QString& title);

// Minimises the whole application to its entry; restoring the entry shows the
// windows again as they were.
void minimiseToTaskbar(QWidget* mainWindow);

} // namespace platform
