#pragma once
// The part a push button plays in its window's keyboard rules: Enter presses
// the default button, Escape the cancel button (forms/form_keys.h), and while
// the window waits for the worker, the cancel button and Escape give the wait
// up (system/worker_gate.h). One typed role, read alike by both.

class QAbstractButton;
class QKeyEvent;

namespace platform {

enum class ButtonRole { None, Default, Cancel };

// Default for a push button that is its window's default (QPushButton's own
// "default", which layouts set), Cancel for one given that role, else None.
ButtonRole buttonRole(const QAbstractButton& button);
// Default makes a push button its window's default and takes the cancel role
// away; Cancel and None take the default away.
void setButtonRole(QAbstractButton& button, ButtonRole role);

// The key that presses the cancel button: Escape with no modifier (the keypad's
// aside).
bool isCancelKey(const QKeyEvent& key);

} // namespace platform
