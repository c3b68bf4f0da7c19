#pragma once
// Roles that assistive technology cannot tell from our own classes: Qt gives a
// plain QWidget subclass the role of a filler.

namespace platform {

// A form reads as a window, or as a dialog when it has a dialog border; an
// image view reads as a graphic. Call once, after the application object exists.
void installAccessibleRoles();

} // namespace platform
