#pragma once
// The result of a form shown modally, as a form and its bitmap buttons give it.

#include <QObject>

namespace platform {
Q_NAMESPACE

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
Q_ENUM_NS(ModalResult)

} // namespace platform
