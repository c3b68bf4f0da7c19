#pragma once
// Work that start-up can leave until the main window is on the screen: it
// runs from the message loop once the window has painted for the first time,
// so that the first paint does not wait for it.

#include <functional>

class QWidget;

namespace startup {

// Runs then once, after window's first paint; should that not come within a
// second (a window that is not shown), then runs all the same.
void afterFirstPaint(QWidget* window, std::function<void()> then);

} // namespace startup
