#pragma once
// The one checked lookup of a layout's control or component by object name:
// the form binding its fields, the loader binding handlers and settings, the
// file-system controls finding the controls they drive.

#include "platform/base/errors.h"

#include <QObject>
#include <QWidget>

namespace platform {

// "Form <form> has no control <name>".
QString missingControlMessage(const QWidget& form, const QString& name);

// The object below form with that name and class; a missing name or a wrong
// class throws LayoutError naming form and control.
template <class T> T* requireControl(const QWidget& form, const QString& name) {
    T* found = qobject_cast<T*>(form.findChild<QObject*>(name));
    if (!found) throw LayoutError(missingControlMessage(form, name));
    return found;
}

} // namespace platform
