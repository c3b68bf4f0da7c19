#pragma once
// Pictures that are read whole at load through Qt's image readers: bitmaps
// (after our own checks) and icons. The result is in drawn form: RGB32, or
// ARGB32_Premultiplied where the source has transparency.

class QByteArray;
class QImage;

namespace platform {

// Throws GraphicError "Bitmap image is not valid", or ResourceError when the
// raster cannot be had.
QImage readBitmap(const QByteArray& bytes);
// Throws GraphicError "Icon image is not valid".
QImage readIcon(const QByteArray& bytes);

// The form in which a raster is drawn (a cheap shared copy when it already is).
QImage toDrawnForm(const QImage& image);

} // namespace platform
