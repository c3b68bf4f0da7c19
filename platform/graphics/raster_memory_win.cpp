#include "platform/graphics/raster_memory.h"

namespace platform {

// Windows hands out large pages only to a process holding the lock-pages
// privilege: a raster takes ordinary memory.
QImage newRaster(int width, int height, QImage::Format format) {
    return QImage(width, height, format);
}

} // namespace platform
