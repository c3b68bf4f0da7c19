#pragma once
// Layouts name their fonts as Windows does ("System", "MS Sans Serif", "Arial").
// Where a system lacks one of those faces in a form it can draw at any size,
// the toolkit is told the nearest face of its kind that the system may have.

namespace platform {

// Call once, after the application object exists and before any form loads.
void installLayoutFontSubstitutes();

} // namespace platform
