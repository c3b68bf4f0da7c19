#pragma once
// Placement of a top-level window in the middle of the primary screen or at a
// given corner, its frame counted, for the forms and the message boxes alike.

#include <QMargins>
#include <QPoint>
#include <functional>

class QWidget;

namespace platform {

// Moves the window so that its outer size (its client area plus the frame that
// the window manager has reported so far) is centred on the primary screen by
// integer halves, a negative result becoming 0. Returns the frame it counted:
// the frame is known only once the window is mapped, so a caller centres again
// when the frame it reports later differs.
QMargins centreOnScreen(QWidget* window);

// Moves the window so that the outer corner of its frame, as the window manager
// has reported it so far, lies at corner (screen coordinates).
void placeFrameCorner(QWidget* window, QPoint corner);

// The frame of the window as the window manager reports it now.
QMargins frameOf(const QWidget* window);

// A window's placement made right once the window manager has framed it: the
// frame is known only once the window is mapped, so the placement runs when the
// window is first shown and once more at its first activation when the frame
// has changed since. Later showings keep where the user left the window.
class FramedPlacement {
public:
    // place moves the window (centreOnScreen, or a position of its own).
    explicit FramedPlacement(std::function<void(QWidget*)> place) : place_(std::move(place)) {}
    void shown(QWidget* window);
    void activated(QWidget* window);

private:
    void placeNow(QWidget* window);

    std::function<void(QWidget*)> place_;
    QMargins placedWithFrame_;
    bool placed_ = false;
    bool activationSeen_ = false;
};

} // namespace platform
