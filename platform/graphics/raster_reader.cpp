#include "platform/graphics/raster_reader.h"

#include "platform/errors.h"
#include "platform/graphics/bitmap_check.h"
#include "platform/graphics/raster_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace platform {

namespace {

QImage readWithQt(const QByteArray& bytes, const char* format) {
    QByteArray view = QByteArray::fromRawData(bytes.constData(), bytes.size());
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // Our own raster limit applies, not Qt's default of 256 MiB.
    reader.setAllocationLimit(int(maxRasterPixels() * 4 / (1024 * 1024)) + 1);
    return reader.read();
}

} // namespace

QImage toDrawnForm(const QImage& image) {
    if (image.isNull()) return image;
    const QImage::Format drawn =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() == drawn) return image;
    QImage converted = image.convertToFormat(drawn);
    if (converted.isNull()) throw ResourceError(QStringLiteral("Out of memory"));
    return converted;
}

QImage readBitmap(const QByteArray& bytes) {
    if (!isValidBitmapFile(bytes)) throw GraphicError(QStringLiteral("Bitmap image is not valid"));
    const QImage image = readWithQt(bytes, "bmp");
    if (image.isNull()) throw GraphicError(QStringLiteral("Bitmap image is not valid"));
    return toDrawnForm(image);
}

QImage readIcon(const QByteArray& bytes) {
    const QImage image = readWithQt(bytes, "ico");
    if (image.isNull() || !rasterSizeAllowed(image.width(), image.height()))
        throw GraphicError(QStringLiteral("Icon image is not valid"));
    return toDrawnForm(image);
}

} // namespace platform
