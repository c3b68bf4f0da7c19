#include "platform/system/window_frame.h"

#include <QWidget>

namespace platform {

// A dialog frame (WS_DLGFRAME) in place of the sizing border (WS_THICKFRAME);
// the frame's buttons stay those that the window's flags name.
void useFixedFrame(QWidget* window) {
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace platform
