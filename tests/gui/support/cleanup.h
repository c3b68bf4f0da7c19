#pragma once
// The check that ends every GUI test function, as Qt's own widget tests do:
// nothing the test started is still running or shown.

namespace guitest {

// Fails the test when an action queued by onNextModal is still waiting or gave
// up, or when a top-level window is still shown; closes such a window, so that
// it cannot spoil the next test. The fixtures make the program's two windows
// for each test and delete them before this check.
void verifyCleanUp();

} // namespace guitest
