#pragma once
// A native window inside a top-level window whose content the program hands
// to the display one whole frame at a time, each shown on the display's next
// vertical blank: no scan-out ever shows half of one frame over half of
// another. Frames are kept on the display's side, so showing one again costs
// one request. Where the display offers no such presentation (an X server
// without the Present extension, Wayland, Windows, the offscreen platform)
// there is no surface, and drawing goes through the toolkit as everywhere else.

#include <QRect>
#include <QRegion>
#include <memory>

class QImage;
class QWidget;

namespace platform {

class FrameSurface {
public:
    virtual ~FrameSurface() = default;
    // A hidden surface in `window` (a created top-level), or nullptr where
    // frames cannot be presented there.
    static std::unique_ptr<FrameSurface> create(QWidget* window);
    // A widget's rectangle in device pixels, its edges rounded as the toolkit
    // rounds them when it draws at `ratio`.
    static QRect toDevicePixels(const QRect& r, qreal ratio);

    // Where the surface lies in its window, in device pixels.
    virtual void setGeometry(const QRect& devicePixels) = 0;
    // The part of the surface that shows, in its own device pixels; the rest
    // shows the window under it (what the toolkit draws there).
    virtual void setVisibleRegion(const QRegion& devicePixels) = 0;
    virtual void setShown(bool shown) = 0;
    // Keeps `frame` (RGB32, the surface's size) as the content of `slot`,
    // replacing what the slot held.
    virtual void keep(int slot, const QImage& frame) = 0;
    virtual void dropAll() = 0;
    // Shows the slot's frame from the next vertical blank on. The request goes
    // to the display when the event loop is next about to wait, together with
    // the other presents of the same turn.
    virtual void present(int slot) = 0;
};

} // namespace platform
