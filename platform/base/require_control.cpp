/*
 * Builds the failed-lookup text; one arg() call keeps a "%2" in the form's name literal.
 */
#include "platform/base/require_control.h"

namespace platform {

QString missingControlMessage(const QWidget& form, const QString& name) {
    return QStringLiteral("Form %1 has no control %2").arg(form.objectName(), name);
}

} // namespace platform
