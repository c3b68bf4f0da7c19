/*
 * Tests a raster's size against a fixed side limit and an adjustable pixel limit.
 */
#include "platform/graphics/raster_limits.h"

#include <algorithm>

namespace platform {

namespace {
std::int64_t pixelLimit = kDefaultMaxRasterPixels;
}

bool rasterSizeAllowed(std::int64_t width, std::int64_t height) {
    // The sides are checked first, so the product stays below 2^32 and cannot overflow.
    return width > 0 && height > 0 && width <= kMaxRasterSide && height <= kMaxRasterSide &&
           width * height <= pixelLimit;
}

void setMaxRasterPixels(std::int64_t pixels) {
    pixelLimit = std::clamp<std::int64_t>(pixels, 1, kDefaultMaxRasterPixels);
}

std::int64_t maxRasterPixels() {
    return pixelLimit;
}

} // namespace platform
