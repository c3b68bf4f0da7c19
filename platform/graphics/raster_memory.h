#pragma once
// The memory of a picture's raster. A large raster's first touch and release
// cost more than its decode when the kernel hands it out page by page (96 MB
// for 24 MP at 4 bytes per pixel): where the system can, it comes from memory
// that the kernel may map with huge pages instead.

#include <QImage>

namespace platform {

// Rasters of at least this many bytes take the huge-page route.
inline constexpr qsizetype kLargeRasterBytes = qsizetype(4) << 20;

// An uninitialised raster, as QImage(width, height, format) makes it: a null
// image when the memory cannot be had. Its memory is released when the last
// copy of the image goes.
QImage newRaster(int width, int height, QImage::Format format);

} // namespace platform
