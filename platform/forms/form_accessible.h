#pragma once
// How assistive technology reads a form: as a window, or as a dialog when it
// has a dialog border (the window type that border gives).

struct QMetaObject;

namespace platform {

// Every form calls it with its class when it is made; the role is installed once.
void installFormAccessibleRole(const QMetaObject& formClass);

} // namespace platform
