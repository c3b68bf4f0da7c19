#pragma once
// How assistive technology reads a form: as a window, or as a dialog when it
// has a dialog border (Qt gives a plain QWidget subclass the role of a filler).

namespace platform {

// Installs the role once; every form calls it when it is made.
void installFormAccessibleRole();

} // namespace platform
