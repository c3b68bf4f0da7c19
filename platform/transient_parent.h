#pragma once
// Modal windows kept over the main window where the window system leaves
// stacking to transient parents. On X11, the reference platform, the window
// manager already keeps them as the windows expect, and nothing changes there;
// elsewhere (native Wayland) a modal window without a transient parent can be
// buried by a click on the main window that it blocks.

class QWidget;

namespace platform {

// From its next showing on, a window that has no transient parent of its own
// (a box without a parent widget, a form other than the main one) is given the
// main form's window as transient parent; one with a parent widget keeps the
// parent's window, which leads to the main window in turn.
void keepOverMainWindow(QWidget* window);

} // namespace platform
