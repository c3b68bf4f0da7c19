#include "platform/form_accessible.h"

#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}
    // Read when asked: the interface may be made before the layout sets the border.
    QAccessible::Role role() const override {
        return static_cast<const Form*>(widget())->borderStyle() == Form::bsDialog
                   ? QAccessible::Dialog
                   : QAccessible::Window;
    }
};

// Qt asks for each class from the object's own up to QObject; answering for
// the base class covers every form derived from it.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new AccessibleForm(static_cast<Form*>(object));
    return nullptr;
}

} // namespace

void installFormAccessibleRole() {
    static bool installed = false; // Qt keeps a list: installing twice would ask twice
    if (installed) return;
    installed = true;
    QAccessible::installFactory(accessibleFor);
}

} // namespace platform
