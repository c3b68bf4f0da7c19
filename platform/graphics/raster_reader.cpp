#include "platform/graphics/raster_reader.h"

#include "platform/base/errors.h"
#include "platform/graphics/bitmap_check.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {

enum class Skips { None, ToIndexZero };

QImage readWithQt(QIODevice* device, const char* format, Skips skips = Skips::None) {
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(false);
    // Our own raster limit applies, not Qt's default of 256 MiB.
    reader.setAllocationLimit(int(maxRasterPixels() * 4 / (1024 * 1024)) + 1);
    if (skips == Skips::None) return reader.read();
    // Qt's reader writes only the pixels that a run-length stream names and
    // leaves the others as the raster's memory held them. Given a raster of
    // index 0 to decode into, the skipped pixels are index 0; a reader that
    // took memory of its own instead would leave them undefined, so its
    // result is not used.
    QImage image(reader.size(), reader.imageFormat());
    if (image.isNull()) return image;
    image.fill(0);
    const uchar* given = image.constBits();
    if (!reader.read(&image) || image.constBits() != given) return QImage();
    return image;
}

QImage readWithQt(const QByteArray& bytes, const char* format, Skips skips = Skips::None) {
    QByteArray view = QByteArray::fromRawData(bytes.constData(), bytes.size());
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    return readWithQt(&buffer, format, skips);
}

Skips skipsOf(const QByteArray& bitmapStart) {
    return isRunLengthBitmap(bitmapStart) ? Skips::ToIndexZero : Skips::None;
}

// A bitmap file as Qt's reader sees it: the start that our checks saw, from
// memory, then the rest straight from the file into the reader's rows, with no
// copy of the file in between.
class CheckedFileDevice : public QIODevice {
public:
    CheckedFileDevice(const QByteArray& start, const PictureFile& file)
        : start_(start), file_(file) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return file_.size(); }
    // The error that ended a read, if one did.
    void raiseFailure() const {
        if (failure_) throw *failure_;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 at = pos();
        maxSize = std::min(maxSize, file_.size() - at);
        if (maxSize <= 0) return at >= file_.size() ? -1 : 0;
        // Whole reads: Qt's reader takes a short read for the end of the data.
        qint64 n = 0;
        if (at < start_.size()) {
            n = std::min(maxSize, start_.size() - at);
            std::memcpy(data, start_.constData() + at, size_t(n));
        }
        try {
            return n + file_.readInto(at + n, data + n, maxSize - n);
        } catch (const GraphicError& e) {
            // Not thrown through Qt's reader, which is not built for it: the
            // read fails, and the error is raised once the reader has returned.
            failure_ = e;
            return -1;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& start_;
    const PictureFile& file_;
    std::optional<GraphicError> failure_;
};

QImage checkedBitmap(const QImage& image) {
    if (image.isNull()) throw GraphicError(QStringLiteral("Bitmap image is not valid"));
    // Alpha is not drawn: a 32-bit bitmap's fourth byte is shown as stored
    // colour only, whatever the headers say of it.
    if (image.hasAlphaChannel()) return toDrawnForm(image.convertToFormat(QImage::Format_RGB32));
    return toDrawnForm(image);
}

} // namespace

QImage toDrawnForm(const QImage& image) {
    if (image.isNull()) return image;
    const QImage::Format drawn =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() == drawn) return image;
    QImage converted = image.convertToFormat(drawn);
    if (converted.isNull()) throw outOfMemory();
    return converted;
}

QImage readBitmap(const PictureFile& file) {
    const QByteArray head = file.read(0, std::min(file.size(), kBitmapHeadBytes));
    const std::int64_t needed = std::min(bitmapBytesToCheck(head), file.size());
    const QByteArray start = needed > head.size() ? file.read(0, needed) : head;
    if (!isValidBitmapFile(start, file.size()))
        throw GraphicError(QStringLiteral("Bitmap image is not valid"));
    if (start.size() == file.size()) return checkedBitmap(readWithQt(start, "bmp", skipsOf(start)));
    CheckedFileDevice device(start, file);
    const QImage image = readWithQt(&device, "bmp", skipsOf(start));
    device.raiseFailure();
    return checkedBitmap(image);
}

QImage readIcon(const PictureFile& file, std::int64_t maxBytes) {
    if (file.size() > maxBytes) throw GraphicError(QStringLiteral("Icon image is not valid"));
    return readIcon(file.read(0, file.size()));
}

QImage readIcon(const QByteArray& bytes) {
    const QImage image = readWithQt(bytes, "ico");
    if (image.isNull() || !rasterSizeAllowed(image.width(), image.height()))
        throw GraphicError(QStringLiteral("Icon image is not valid"));
    return toDrawnForm(image);
}

} // namespace platform
