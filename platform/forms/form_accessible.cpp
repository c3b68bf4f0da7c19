#include "platform/forms/form_accessible.h"

#include "platform/forms/accessibility.h"
#include "platform/forms/form.h"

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

} // namespace

void installFormAccessibleRole() {
    installAccessibleRole(Form::staticMetaObject, [](QObject* object) -> QAccessibleInterface* {
        return new AccessibleForm(static_cast<Form*>(object));
    });
}

} // namespace platform
