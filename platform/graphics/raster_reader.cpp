#include "platform/graphics/raster_reader.h"

#include "platform/base/errors.h"
#include "platform/graphics/bitmap_check.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_limits.h"
#include "platform/graphics/raster_pool.h"
#include "platform/graphics/rgb24_rows.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace platform {

namespace {

enum class Skips { None, ToIndexZero };

QImage readWithQt(QIODevice* device, const char* format, Skips skips = Skips::None) {
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(false);
    // Nor are the image plugins asked first (which loads them all).
    reader.setAutoDetectImageFormat(false);
    // Our own raster limit applies, not Qt's default of 256 MiB.
    reader.setAllocationLimit(int(maxRasterPixels() * 4 / (1024 * 1024)) + 1);
    // Qt's reader decodes into the raster it is given when its size and format
    // match, and writes only the pixels that a run-length stream names,
    // leaving the others as the raster's memory held them. Given a raster of
    // index 0, the skipped pixels are index 0; a reader that took memory of
    // its own instead would leave them undefined, so its result is not used.
    const QSize size = reader.size();
    if (!size.isValid()) return skips == Skips::None ? reader.read() : QImage();
    QImage image = reusableRaster(size.width(), size.height(), reader.imageFormat());
    if (image.isNull()) return image;
    if (skips == Skips::ToIndexZero) image.fill(0);
    const uchar* given = image.constBits();
    if (!reader.read(&image) || (skips == Skips::ToIndexZero && image.constBits() != given))
        return QImage();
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
// memory, then the rest from the file. Qt's reader asks for one row at a
// time; the file is read in blocks of kReadBlockBytes, so that a large picture
// takes few requests (each a round trip on a network volume) and an abandoned
// read stops at its next block.
class CheckedFileDevice : public QIODevice {
public:
    CheckedFileDevice(const QByteArray& start, const PictureFile& file)
        : start_(start), file_(file) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return file_.size(); }
    // The error that ended a read, if one did.
    void raiseFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 at = pos();
        maxSize = std::min(maxSize, file_.size() - at);
        if (maxSize <= 0) return at >= file_.size() ? -1 : 0;
        // Whole reads: Qt's reader takes a short read for the end of the data.
        try {
            qint64 done = 0;
            while (done < maxSize)
                done += copy(at + done, data + done, maxSize - done);
            return done;
        } catch (...) {
            // Not thrown through Qt's reader, which is not built for it: the
            // read fails, and the error is raised once the reader has returned.
            failure_ = std::current_exception();
            return -1;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Some of the count bytes at `at` (count > 0, within the file): from the
    // start, from the block held, or from the file.
    qint64 copy(qint64 at, char* out, qint64 count) {
        const auto from = [&](const char* bytes, qint64 bytesAt, qint64 size) {
            const qint64 n = std::min(count, bytesAt + size - at);
            std::memcpy(out, bytes + (at - bytesAt), size_t(n));
            return n;
        };
        if (at < start_.size()) return from(start_.constData(), 0, start_.size());
        if (at >= blockAt_ && at < blockAt_ + blockSize_)
            return from(block_.get(), blockAt_, blockSize_);
        // A request as large as a block needs no copy in between.
        if (count >= kReadBlockBytes) return file_.readInto(at, out, count);
        if (!block_) block_ = std::make_unique<char[]>(size_t(kReadBlockBytes));
        blockSize_ = 0; // kept empty should the read fail
        blockSize_ = file_.readInto(at, block_.get(), kReadBlockBytes);
        blockAt_ = at;
        return from(block_.get(), blockAt_, blockSize_);
    }

    const QByteArray& start_;
    const PictureFile& file_;
    std::unique_ptr<char[]> block_; // blockSize_ of the file's bytes from blockAt_
    qint64 blockAt_ = 0;
    qint64 blockSize_ = 0;
    std::exception_ptr failure_;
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
    if (const auto layout = plainRgb24Layout(start)) return readRgb24Rows(file, *layout);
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
