#pragma once
// How assistive technology reads a form: as a window, or as a dialog when it
// has a dialog border.

namespace platform {

// Every form calls it when it is made; the role is installed once.
void installFormAccessibleRole();

} // namespace platform
