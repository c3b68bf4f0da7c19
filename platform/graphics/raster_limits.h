#pragma once
// The largest raster a picture may have. A header that claims more fails the
// load (bitmaps) or the first drawing (JPEG) with an error, instead of an
// allocation that aborts or exhausts memory.

#include <cstdint>

namespace platform {

// Each side at most 65535 pixels (the JPEG format's own ceiling is 65500).
inline constexpr std::int64_t kMaxRasterSide = 65535;
// At most 2^28 pixels: 1 GiB as 32-bit pixels, inside what QImage can address.
inline constexpr std::int64_t kDefaultMaxRasterPixels = std::int64_t(1) << 28;

// True when a raster of width x height pixels is within the limits.
bool rasterSizeAllowed(std::int64_t width, std::int64_t height);

// Lowers (or restores) the pixel limit, for the fuzzer, which must stay
// within its memory budget. Never above kDefaultMaxRasterPixels.
void setMaxRasterPixels(std::int64_t pixels);
std::int64_t maxRasterPixels();

} // namespace platform
