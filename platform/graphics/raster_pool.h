#pragma once
// Rasters handed on: a preview's raster that no picture holds any more serves
// the next raster of its size, which then needs no fresh memory (whose first
// touch costs the kernel as much as a decode), as when browsing a folder of
// pictures from one camera. A raster is kept for a moment only, so that memory
// is not held once the browsing stops.

#include <QImage>

namespace platform {

// How long a raster is kept for the next one of its size.
inline constexpr int kRasterKeptMs = 1000;

// Keeps raster for the next reusableRaster() of its size and format when
// nothing else holds it and it is large (kLargeRasterBytes); on the GUI thread.
void keepRasterForReuse(QImage raster);

// A raster as newRaster() makes it: the kept one when it matches, else new
// memory. Its pixels are undefined either way. On any thread.
QImage reusableRaster(int width, int height, QImage::Format format);

} // namespace platform
