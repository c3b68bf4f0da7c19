#include "platform/accessibility.h"

#include "platform/form.h"
#include "platform/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
    // Read when asked: the interface may be made before the layout sets the border.
    QAccessible::Role role() const override {
        return widget()->property("borderStyle").toString() == u"dialog" ? QAccessible::Dialog
                                                                         : QAccessible::Window;
    }
};

// Qt asks for each class from the object's own up to QObject; answering for our
// base classes covers the windows and controls derived from them.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new AccessibleForm(static_cast<QWidget*>(object));
    if (className == QLatin1String(ImageView::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    static bool installed = false; // Qt keeps a list: installing twice would ask twice
    if (installed) return;
    installed = true;
    QAccessible::installFactory(accessibleFor);
}

} // namespace platform
