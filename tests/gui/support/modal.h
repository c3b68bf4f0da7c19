#pragma once
// Drives modal windows from a test: waits for the next modal window to appear,
// then lets a function look at it and close it.

#include <functional>

class QWidget;

namespace guitest {

// Runs action on the next application-modal window, from inside its own loop.
// Returns at once; the action runs later. A window that never comes fails the
// test at the next expectModalHandled().
void onNextModal(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);

// True when every action queued by onNextModal has run; false while one is
// still waiting, or when one gave up on its window (reported once).
bool modalHandled();

// Call after an action, run from an event loop, that may end that loop from
// inside a nested one (QTest's key and mouse functions run one). On Windows the
// nested loop clears the interrupt that the exit left for the outer loop's
// wait, which then sleeps until the next system message: on the offscreen
// platform under Wine, about 30 s later.
void wakeEventLoop();

} // namespace guitest
