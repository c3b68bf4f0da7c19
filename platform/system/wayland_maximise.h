#pragma once
// Fixed-size windows on a Wayland display. Qt's own title bar there draws a
// maximise button on every window; a maximised toplevel must then take the
// size the compositor gives it, which a window of fixed size never does, and
// the compositor ends the connection (a protocol error). The request is taken
// back before the compositor acts on it. Elsewhere nothing changes.

class QWidget;

namespace platform {

// From now on, a maximise request for the window, while its least and largest
// sizes are the same, is withdrawn at once and the window stays as it is.
// Call once its native window exists; calling again changes nothing.
void refuseMaximiseWhileFixedSize(QWidget* window);

} // namespace platform
