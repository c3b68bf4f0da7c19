#pragma once
// Placement of a top-level window in the middle of the primary screen or at a
// given corner, its frame counted, for the forms and the message boxes alike.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace platform {

// Moves the window so that its outer size (its client area plus the frame that
// the window manager has reported so far) is centred on the primary screen by
// integer halves, a negative result becoming 0. The frame is known only once
// the window is mapped: FramedPlacement centres again when it has changed.
void centreOnScreen(QWidget* window);

// Moves the window so that the outer corner of its frame, as the window manager
// has reported it so far, lies at corner (screen coordinates), or as near to it
// as keeps the whole window inside the available area of its screen.
void placeFrameCorner(QWidget* window, QPoint corner);

// Moves the window the least distance that puts the whole of it, frame
// included, inside the available area of its screen; leaves it where it is
// when it already lies inside.
void keepInsideScreen(QWidget* window);

// The frame corner nearest to corner at which a window of outer size outer
// lies inside area; a window larger than the area has its top-left corner
// there, so that its title bar stays reachable.
QPoint cornerInside(QPoint corner, QSize outer, const QRect& area);

// The frame of the window as the window manager reports it now.
QMargins frameOf(const QWidget* window);

// A window's placement made right once the window manager has framed it: the
// frame is known only once the window is mapped, so the placement runs when the
// window is first shown and once more at its first activation when the frame
// has changed since. Later showings keep where the user left the window, moved
// as little as keeps it inside its screen (checked again at the activation that
// follows, when the frame is known).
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
    bool keepInsideOnActivation_ = false;
};

} // namespace platform
