#pragma once
// The keyboard rules of a classic form: Enter presses the focused button or the
// first visible default button (a memo keeps it); Escape presses the first
// visible cancel button; an access key ("&Go") with Alt, or alone while a
// button or the form itself holds the focus, presses its button or focuses its
// label's buddy; a hidden panel that held the focus leaves it with the form.

class QKeyEvent;
class QWidget;

namespace platform {

// A key pressed on receiver (the focused control of form, or form itself);
// true when the form's rules took it.
bool handleFormKey(QWidget& form, QWidget* receiver, QKeyEvent* key);

// Called when a control of form has been hidden.
void keepFocusAfterHide(QWidget& form, QWidget* hidden);

} // namespace platform
