#pragma once
// The file-system controls of a loaded layout name the controls they drive by
// object name; this resolves those names and starts every control on the
// process's current folder.

class QWidget;

namespace platform {

// Throws LayoutError naming form and control when a linked name is missing or
// of the wrong class.
void linkFileControls(QWidget* form);

} // namespace platform
