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

} // namespace guitest
