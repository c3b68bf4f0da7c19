#pragma once
// Pictures that are read whole at load through Qt's image readers: bitmaps
// (after our own checks) and icons. The result is in drawn form: RGB32 for
// bitmaps (an alpha channel is not drawn), ARGB32_Premultiplied for icons with
// transparency.

#include <cstdint>

class QByteArray;
class QImage;

namespace platform {

class PictureFile;

// Reads the headers first and no more of the file than they place the pixels
// in, and pixels of more than 8 bits from the file into the raster in blocks;
// plain 24-bit rows (rgb24_rows.h) are unpacked here, the same pixels as Qt's
// reader gives. Throws GraphicError "Bitmap image is not valid", or
// ResourceError when the raster cannot be had.
QImage readBitmap(const PictureFile& file);
// Throws GraphicError "Icon image is not valid".
QImage readIcon(const QByteArray& bytes);
// As above; a file larger than maxBytes is not read.
QImage readIcon(const PictureFile& file, std::int64_t maxBytes);

// The form in which a raster is drawn (a cheap shared copy when it already is).
QImage toDrawnForm(const QImage& image);

} // namespace platform
