#pragma once
// The keyboard rules of a classic form: Enter presses the focused button or the
// first visible default button (a memo keeps it); Escape presses the first
// visible cancel button (base/button_role.h); an access key ("&Go") with Alt,
// or alone while a button or the form itself holds the focus, presses its
// button or focuses its label's buddy; a hidden panel that held the focus
// leaves it with the form.

struct QMetaObject;

namespace platform {

// From now on every key press in a window of formClass (or of a class derived
// from it), and every hiding of one of its controls, meets these rules before
// the control it is for: one filter for the whole application, installed by
// the first call (every form calls it when it is made). Call after the
// application object exists.
void installFormKeyRules(const QMetaObject& formClass);

} // namespace platform
