#include "platform/forms/form_accessible.h"

#include "platform/forms/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
    // Read when asked: the interface may be made before the layout sets the border.
    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

} // namespace

void installFormAccessibleRole(const QMetaObject& formClass) {
    installAccessibleRole(formClass, [](QObject* object) -> QAccessibleInterface* {
        return new AccessibleForm(static_cast<QWidget*>(object));
    });
}

} // namespace platform
