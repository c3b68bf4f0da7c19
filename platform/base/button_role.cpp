#include "platform/base/button_role.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform {

namespace {
// Where the cancel role is kept: a property of the button under a name no
// layout gives, so that only these two calls read or write it.
constexpr char kCancelRole[] = "platform.cancelRole";
} // namespace

ButtonRole buttonRole(const QAbstractButton& button) {
    if (const auto* push = qobject_cast<const QPushButton*>(&button); push && push->isDefault())
        return ButtonRole::Default;
    return button.property(kCancelRole).toBool() ? ButtonRole::Cancel : ButtonRole::None;
}

void setButtonRole(QAbstractButton& button, ButtonRole role) {
    if (auto* push = qobject_cast<QPushButton*>(&button))
        push->setDefault(role == ButtonRole::Default);
    button.setProperty(kCancelRole, role == ButtonRole::Cancel ? QVariant(true) : QVariant());
}

bool isCancelKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace platform
