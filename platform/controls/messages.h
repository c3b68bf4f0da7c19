#pragma once
// The modal message boxes of the main window's commands.

class QString;

namespace platform {

enum class MessageKind {
    Information, // titled "Information", with the information icon
    Warning,     // titled "Warning", with the exclamation icon
};

// Shows the message word-wrapped right of the kind's icon, with one "OK" that
// Enter and Escape also press, modal to the whole application and centred on
// the screen; returns when it is closed. With beep, the default sound plays first.
void showMessage(MessageKind kind, const QString& text, bool beep);

} // namespace platform
