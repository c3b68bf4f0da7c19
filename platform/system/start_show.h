#pragma once
// The main window's first showing, as the process was asked to show it when
// it was started (a shortcut set to "Maximized", `start /max`, `start /min`).

class QWidget;

namespace platform {

enum class StartShow { Normal, Maximised, Minimised };

// The request in the process's start-up information; Normal where the system
// has no such request.
StartShow startShowRequest();

// Shows the main window as request says: Normal shows and activates it at its
// own place; Maximised maximises it although its size is otherwise fixed (it
// takes its fixed size again when restored); Minimised shows the application
// minimised to its taskbar entry.
void showMainWindowAtStart(QWidget* window, StartShow request);

} // namespace platform
