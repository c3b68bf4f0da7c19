#include "platform/system/window_frame.h"

namespace platform {

// X11 and Wayland window managers take a window whose least and largest sizes
// are equal as one that cannot be resized or maximised, and the size limits
// alone decide.
void useFixedFrame(QWidget*) {}
void useMaximisableFrame(QWidget*) {}
void restoreFixedFrame(QWidget*) {}

} // namespace platform
