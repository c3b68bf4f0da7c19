#pragma once
// The handlers that a layout binds to signals of a form and its controls
// (form_loader.h's connections): each runs on the form, by name, and an error
// it throws ends at the handler, so the program carries on.

#include "platform/forms/form_loader.h"

class QWidget;

namespace platform {

// Binds every connection to the form's slot of that name. A sender or slot
// that is missing, or a receiver other than the form, throws LayoutError.
void bindHandlers(QWidget& form, const QList<LayoutConnection>& connections);

} // namespace platform
