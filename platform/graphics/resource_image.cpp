#include "platform/graphics/resource_image.h"

#include "platform/graphics/bitmap_check.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

// A valid uncompressed bitmap of 4 or 8 bits a pixel, unpacked as Qt's bitmap
// reader unpacks it (an indexed image with the file's palette); a null image
// for any other.
QImage unpackPalettedBitmap(const QByteArray& bytes) {
    if (!isValidBitmapFile(bytes, bytes.size())) return {};
    const std::optional<PalettedLayout> layout = plainPalettedLayout(bytes);
    if (!layout) return {};
    QImage image(layout->width, layout->height, QImage::Format_Indexed8);
    if (image.isNull()) return {};
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    QList<QRgb> table;
    for (int i = 0; i < layout->colours; ++i) {
        const uchar* c = d + layout->paletteAt + 4 * i;
        table.append(qRgb(c[2], c[1], c[0]));
    }
    image.setColorTable(table);
    image.setDotsPerMeterX(layout->xPixelsPerMetre);
    image.setDotsPerMeterY(layout->yPixelsPerMetre);
    const int bits = layout->bitCount;
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < layout->height; ++y) {
        const int stored = layout->topDown ? y : layout->height - 1 - y;
        const uchar* row = d + layout->pixelsAt + layout->stride * stored;
        uchar* out = image.scanLine(y);
        // The file's indices are all within its palette (isValidBitmapFile).
        for (int x = 0; x < layout->width; ++x) {
            const int bit = x * bits;
            out[x] = uchar((row[bit / 8] >> (8 - bits - bit % 8)) & mask);
        }
    }
    return image;
}

} // namespace

QImage readResourceImage(const QString& path) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format == "bmp") {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() <= (1 << 20)) {
            QImage image = unpackPalettedBitmap(file.readAll());
            if (!image.isNull()) return image;
        }
    }
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
