#include "platform/graphics/jpeg_image.h"

#include "platform/base/errors.h"
#include "platform/graphics/raster_limits.h"
#include "platform/graphics/raster_pool.h"
#include "platform/graphics/screen_depth.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

const auto* asBytes(const QByteArray& b) {
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

QString jpegErrorText(int code) {
    return QStringLiteral("JPEG error #%1").arg(code);
}

} // namespace

void JpegImage::checkSignature(const QByteArray& start) {
    if (!jpeg::mayBeJpeg(asBytes(start), std::size_t(start.size())))
        throw JpegError(jpegErrorText(jpeg::noSoiCode()));
}

JpegImage::JpegImage(QByteArray bytes) : bytes_(std::move(bytes)) {
    // An empty file is accepted as it is; its first drawing reports it.
    if (bytes_.isEmpty()) return;
    if (const int code = jpeg::readHeader(asBytes(bytes_), bytes_.size(), &header_))
        throw JpegError(jpegErrorText(code));
}

const QImage& JpegImage::raster() {
    decodeOnce();
    return raster_;
}

const QImage& JpegImage::drawable() {
    decodeOnce();
    return drawable_;
}

void JpegImage::decodeOnce() {
    if (decoded_) return;
    // Marked first: whatever happens below is reported this once.
    decoded_ = true;
    try {
        decode();
    } catch (const std::bad_alloc&) {
        raster_ = drawable_ = QImage();
        throw outOfMemory();
    }
}

void JpegImage::decode() {
    jpeg::Raster out;
    const bool eightBit = !header_.cmyk && (header_.grayscale || screenDepth() <= 8);
    out.output = eightBit ? jpeg::Output::Indexed8 : jpeg::Output::Rgb32;
    // As much again as the largest raster: enough for the coefficients of a
    // genuine progressive 4:2:0 colour file at the limit (3 bytes per pixel).
    out.maxDecoderMemory = 4 * maxRasterPixels();
    if (!bytes_.isEmpty()) {
        if (!rasterSizeAllowed(header_.width, header_.height))
            throw ResourceError(QStringLiteral("Picture too large: %1 x %2 pixels")
                                    .arg(header_.width)
                                    .arg(header_.height));
        raster_ = reusableRaster(header_.width, header_.height,
                                 eightBit ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (raster_.isNull()) throw outOfMemory();
        out.pixels = raster_.bits();
        out.bytesPerLine = raster_.bytesPerLine();
        out.width = header_.width;
        out.height = header_.height;
    }
    const int code = jpeg::decode(asBytes(bytes_), bytes_.size(), &out);

    if (out.rowsDone == 0) {
        raster_ = QImage(); // nothing was decoded: nothing is drawn
    } else {
        if (eightBit) {
            QList<QRgb> palette(out.palette, out.palette + out.paletteSize);
            raster_.setColorTable(palette);
        }
        // Rows that a fatal error left undecoded: black, or the palette's first colour.
        for (int y = out.rowsDone; y < raster_.height(); ++y) {
            if (eightBit)
                std::fill_n(raster_.scanLine(y), raster_.width(), uchar(0));
            else
                std::fill_n(reinterpret_cast<QRgb*>(raster_.scanLine(y)), raster_.width(),
                            qRgb(0, 0, 0));
        }
    }
    drawable_ =
        eightBit && !raster_.isNull() ? raster_.convertToFormat(QImage::Format_RGB32) : raster_;
    if (!raster_.isNull() && drawable_.isNull()) throw outOfMemory();
    if (code != 0) throw JpegError(jpegErrorText(code));
}

} // namespace platform
