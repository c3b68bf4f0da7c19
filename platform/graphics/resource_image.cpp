#include "platform/graphics/resource_image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace platform {

namespace {

std::uint32_t le32(const char* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}
std::uint16_t le16(const char* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

// An uncompressed bitmap of 4 or 8 bits a pixel with an information header
// of 40 bytes, unpacked as Qt's bitmap reader unpacks it (an indexed image
// with the file's palette); a null image for anything else.
QImage unpackPalettedBitmap(const QByteArray& bytes) {
    constexpr qsizetype fileHeader = 14, infoHeader = 40;
    if (bytes.size() < fileHeader + infoHeader || !bytes.startsWith("BM")) return {};
    const char* d = bytes.constData();
    const std::uint32_t pixelsAt = le32(d + 10);
    const char* info = d + fileHeader;
    const auto width = qint32(le32(info + 4));
    const auto height = qint32(le32(info + 8));
    const int bits = le16(info + 14);
    const std::uint32_t colours = le32(info + 32);
    if (le32(info) != infoHeader || le16(info + 12) != 1 || le32(info + 16) != 0) return {};
    if (bits != 4 && bits != 8) return {};
    if (width < 1 || width > 4096 || height < 1 || height > 4096) return {};
    const std::uint32_t count = colours ? colours : (1u << bits);
    if (count > (1u << bits)) return {};
    const qsizetype paletteAt = fileHeader + infoHeader;
    const qsizetype rowBytes = (qsizetype(width) * bits + 31) / 32 * 4;
    if (paletteAt + qsizetype(count) * 4 > pixelsAt ||
        qsizetype(pixelsAt) + rowBytes * height > bytes.size())
        return {};

    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) return {};
    QList<QRgb> table;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto* c = reinterpret_cast<const uchar*>(d + paletteAt + 4 * qsizetype(i));
        table.append(qRgb(c[2], c[1], c[0]));
    }
    image.setColorTable(table);
    image.setDotsPerMeterX(qint32(le32(info + 24)));
    image.setDotsPerMeterY(qint32(le32(info + 28)));
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up.
        const auto* row =
            reinterpret_cast<const uchar*>(d + pixelsAt) + rowBytes * (height - 1 - y);
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
            if (std::uint32_t(index) >= count) return {}; // Qt's reader decides then
            out[x] = uchar(index);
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
