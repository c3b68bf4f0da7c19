#pragma once
// Our own checks of a Windows bitmap file before Qt's BMP reader sees it: the
// "BM" signature, the headers' consistency, sizes within the raster limit, and
// pixel data that the file holds whole and that names only palette colours.
// Qt alone decodes many broken files (truncated ones among them) as pictures.

#include <QByteArray>

namespace platform {

bool isValidBitmapFile(const QByteArray& bytes);

} // namespace platform
