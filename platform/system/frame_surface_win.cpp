#include "platform/system/frame_surface.h"

namespace platform {

// The desktop's compositor already shows whole frames: the toolkit draws.
std::unique_ptr<FrameSurface> FrameSurface::create(QWidget*) {
    return nullptr;
}

} // namespace platform
