#pragma once
// Placement of a top-level window in the middle of the primary screen.

#include <QMargins>

class QWidget;

namespace platform {

// Moves the window so that its outer size (its client area plus the frame that
// the window manager has reported so far) is centred on the primary screen by
// integer halves, a negative result becoming 0. Returns the frame it counted:
// the frame is known only once the window is mapped, so a caller centres again
// when the frame it reports later differs.
QMargins centreOnScreen(QWidget* window);

// The frame of the window as the window manager reports it now.
QMargins frameOf(const QWidget* window);

} // namespace platform
