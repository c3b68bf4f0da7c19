#pragma once
// Roles that assistive technology cannot tell from our own classes: Qt gives a
// plain QWidget subclass the role of a filler.

class QAccessibleInterface;
class QObject;
class QWidget;
struct QMetaObject;

namespace platform {

using AccessibleMaker = QAccessibleInterface* (*)(QObject* object);

// From now on an object of that class, or of one derived from it, is read
// through what make returns. A class given twice keeps its first maker. Call
// after the application object exists.
void installAccessibleRole(const QMetaObject& cls, AccessibleMaker make);

// An image view reads as a graphic, a plain frame as a panel, a read-only
// edit box as read-only text.
void installAccessibleRoles();

// The controls of window whose reading depends on a setting made after they
// were (a box made read-only by its layout) are read anew from now on: the
// toolkit keeps the reading it made at the first text it was given.
void refreshAccessibleRoles(QWidget* window);

} // namespace platform
