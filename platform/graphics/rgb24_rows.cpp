#include "platform/graphics/rgb24_rows.h"

#include "platform/base/errors.h"
#include "platform/graphics/bitmap_check.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_pool.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform {

namespace {

// Blue, green, red in the file; 0xffRRGGBB in the raster.
void rowToRgb32(const uchar* in, int width, std::uint32_t* out) {
    for (int x = 0; x < width; ++x, in += 3)
        out[x] = 0xff000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
}

} // namespace

QImage readRgb24Rows(const PictureFile& file, const Rgb24Layout& layout) {
    QImage raster = reusableRaster(layout.width, layout.height, QImage::Format_RGB32);
    if (raster.isNull()) throw outOfMemory();
    // A row is at most 65535 * 3 bytes: a block holds several.
    const int rowsPerBlock = int(std::max<std::int64_t>(1, kReadBlockBytes / layout.stride));
    const std::int64_t blockBytes = rowsPerBlock * layout.stride;
    const auto block = std::make_unique<uchar[]>(std::size_t(blockBytes));
    uchar* pixels = raster.bits();
    for (int row = 0; row < layout.height; row += rowsPerBlock) {
        const int rows = std::min(rowsPerBlock, layout.height - row);
        const std::int64_t bytes = rows * layout.stride;
        // The checks saw the file's size hold every row (a file that shrinks
        // since is refused by the read itself).
        if (file.readInto(layout.pixelsAt + row * layout.stride,
                          reinterpret_cast<char*>(block.get()), bytes) != bytes)
            throw GraphicError(QStringLiteral("Bitmap image is not valid"));
        for (int i = 0; i < rows; ++i) {
            const int y = layout.topDown ? row + i : layout.height - 1 - (row + i);
            rowToRgb32(block.get() + i * layout.stride, layout.width,
                       reinterpret_cast<std::uint32_t*>(pixels + y * raster.bytesPerLine()));
        }
    }
    return raster;
}

} // namespace platform
