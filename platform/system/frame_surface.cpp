/*
 * Scales a rectangle by rounding its edges, not its size, so that adjoining rectangles still meet.
 */
#include "platform/system/frame_surface.h"

#include <cmath>

namespace platform {

QRect FrameSurface::toDevicePixels(const QRect& r, qreal ratio) {
    const int left = int(std::lround(r.x() * ratio));
    const int top = int(std::lround(r.y() * ratio));
    // At ratio 1.5, x 1 and width 1 give edges 2 and 3: one pixel wide, not two.
    const int right = int(std::lround((r.x() + r.width()) * ratio));
    const int bottom = int(std::lround((r.y() + r.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace platform
