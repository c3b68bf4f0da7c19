#pragma once
// Screens of other densities for a GUI test, and how a picture lands on the
// device pixels of a screenshot.

#include <QImage>
#include <QPointF>
#include <QRect>

class QWidget;

namespace guitest {

// Two offscreen screens side by side, the first at device pixel ratio 2, the
// second at 1.5, each 2560 x 2048 device pixels. Call before the application
// object exists; the screens' left edges, in layout pixels, are below.
void prepareScaledScreens();
constexpr int ratio2ScreenX = 0;
constexpr int ratio15ScreenX = 1280;

// One offscreen screen of 800 x 600 pixels at ratio 1, smaller than the
// windows' designed places allow for. Call before the application object exists.
void prepareSmallScreen();

// A picture whose every pixel differs from the others (up to 4096 each way).
QImage distinctPixels(int width, int height);

// What the widget shows, in its whole device pixels (a widget whose layout
// size does not fill its last device pixel leaves that pixel out).
QImage deviceShot(QWidget* widget);

// The part of picture, in its own coordinates, that shot shows one picture
// pixel per device pixel with the picture's corner within one device pixel of
// deviceOrigin (a view at a fractional device position starts at a whole pixel
// next to it); empty when no such placement matches.
QRect shownOneToOne(const QImage& shot, const QImage& picture, QPointF deviceOrigin);

} // namespace guitest
