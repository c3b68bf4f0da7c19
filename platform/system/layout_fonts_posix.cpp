#include "platform/system/layout_fonts.h"

namespace platform {

// fontconfig already maps the Windows names to faces of their kind
// (Arial to Liberation Sans, the others to the desktop's sans face).
void installLayoutFontSubstitutes() {}

} // namespace platform
