#pragma once
// Plain 24-bit bitmap rows (see plainRgb24Layout) read from the file in blocks
// of whole rows and made 32-bit pixels in the raster straight from each block:
// the pixels Qt's BMP reader gives for them, without its generic per-pixel
// unpacking through channel masks, which takes most of a large bitmap's load.

class QImage;

namespace platform {

class PictureFile;
struct Rgb24Layout;

// A Format_RGB32 raster; throws GraphicError when the file cannot be read or
// shrank, AbortError when the job it runs in is abandoned, ResourceError when
// the raster cannot be had. The layout comes from a valid file's checks.
QImage readRgb24Rows(const PictureFile& file, const Rgb24Layout& layout);

} // namespace platform
