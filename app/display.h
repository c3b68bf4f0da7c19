#pragma once
// Which window system the program runs on, and the one-line hint when there is
// none to be had.

#include <functional>

namespace display {

// Whether the environment names any display or platform at all.
bool given();

// Unless the user chose a platform: on a Wayland session (XDG_SESSION_TYPE
// wayland, a Wayland display given) Wayland, or X11 through Xwayland where
// Qt's Wayland plugin is missing or its display does not open; elsewhere X11
// where an X display is given, else a Wayland display that is given. Call
// before the application object exists.
void choosePlatform();

// Prints the hint for running without a display, why none was had first.
void printHint(const char* why);

// Runs start (the application object's construction). If the platform cannot
// be started there (a display that does not open), prints the hint, or for
// Wayland without Qt's Wayland plugin the package to install, and ends the
// process with exit code 1; otherwise what the toolkit said meanwhile is passed
// on as usual.
void startPlatform(const std::function<void()>& start);

} // namespace display
