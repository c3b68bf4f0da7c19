#include "platform/forms/accessibility.h"

#include "platform/controls/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::pair<const char*, AccessibleMaker>>& makers() {
    static std::vector<std::pair<const char*, AccessibleMaker>> list;
    return list;
}

// Qt asks for each class from the object's own up to QObject; answering for
// a base class covers every class derived from it.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    for (const auto& [name, make] : makers())
        if (className == QLatin1String(name)) return make(object);
    return nullptr;
}

} // namespace

void installAccessibleRole(const QMetaObject& cls, AccessibleMaker make) {
    auto& list = makers();
    if (list.empty()) QAccessible::installFactory(accessibleFor);
    for (const auto& entry : list)
        if (qstrcmp(entry.first, cls.className()) == 0) return;
    list.emplace_back(cls.className(), make);
}

void installAccessibleRoles() {
    // A plain frame holds controls (a panel) or draws a box (a bevel); Qt
    // reads it as a top-level window's frame.
    installAccessibleRole(QFrame::staticMetaObject, [](QObject* object) -> QAccessibleInterface* {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    });
    installAccessibleRole(
        ImageView::staticMetaObject, [](QObject* object) -> QAccessibleInterface* {
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
        });
}

} // namespace platform
