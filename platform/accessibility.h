#pragma once
// Roles that assistive technology cannot tell from our own classes: Qt gives a
// plain QWidget subclass the role of a filler.

namespace platform {

// An image view reads as a graphic (a form's role is the form's own,
// form_accessible.h). Call once, after the application object exists.
void installAccessibleRoles();

} // namespace platform
