#include "platform/accessibility.h"

#include "platform/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

// Qt asks for each class from the object's own up to QObject; answering for
// the base class covers the controls derived from it.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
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
