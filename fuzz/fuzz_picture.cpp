// Bytes -> loaded as a bitmap and as a JPEG file -> drawn. Needs no
// QApplication: loading and decoding run on QImage alone.

#include "platform/errors.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/raster_limits.h"
#include "platform/graphics/screen_depth.h"

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // 4 megapixels: large enough for every path, small enough that one input
    // stays within the fuzzer's time and memory limits.
    platform::setMaxRasterPixels(std::int64_t(1) << 22);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Odd-sized inputs also take the 8-bit (quantised) decode.
    platform::setScreenDepth(size % 2 ? 8 : 24);
    for (const char* extension : {"bmp", "jpg"}) {
        try {
            const platform::Picture picture = platform::Picture::fromData(bytes, extension);
            const QImage& drawn = picture.drawable();
            if (!drawn.isNull() && drawn.size() != QSize(picture.width(), picture.height()))
                __builtin_trap(); // a raster that differs from the header's size
            picture.raster();
        } catch (const platform::Error&) {
            // A clean failure is a correct outcome.
        }
    }
    return 0;
}
