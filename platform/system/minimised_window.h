#pragma once
// A top-level window's minimised state as the window system has it, and its
// restore. Qt's own state follows the window system's reports a little late,
// and under X11 it can be left behind altogether (a restore that crosses a
// minimise: Qt says shown while the window manager keeps the window iconic),
// after which no restore through Qt's state does anything.

class QWidget;

namespace platform {

// Whether the window is minimised now: under X11 its WM_STATE is Iconic;
// elsewhere Qt's state says so.
bool minimisedNow(QWidget* window);

// Brings a minimised window back, raised and active, whatever Qt's state says.
void restoreMinimised(QWidget* window);

} // namespace platform
