#include "platform/graphics/bitmap_check.h"

#include "platform/graphics/raster_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// A resolution no device has (25,400 dots per inch); larger values are garbage.
constexpr std::int64_t kMaxPixelsPerMetre = 1000000;

// The first bytes of a file of fileSize bytes: every check of what the file
// holds is against fileSize, every read within the bytes at hand.
class Bytes {
public:
    Bytes(const QByteArray& b, std::int64_t fileSize)
        : p_(reinterpret_cast<const std::uint8_t*>(b.constData())), have_(b.size()),
          size_(fileSize) {}
    std::int64_t size() const { return size_; }
    bool holds(std::int64_t end) const { return end <= have_; }
    std::uint8_t u8(std::int64_t at) const { return p_[at]; }
    std::uint16_t u16(std::int64_t at) const { return std::uint16_t(p_[at] | p_[at + 1] << 8); }
    std::uint32_t u32(std::int64_t at) const {
        return std::uint32_t(p_[at]) | std::uint32_t(p_[at + 1]) << 8 |
               std::uint32_t(p_[at + 2]) << 16 | std::uint32_t(p_[at + 3]) << 24;
    }
    std::int32_t i32(std::int64_t at) const { return std::int32_t(u32(at)); }

private:
    const std::uint8_t* p_;
    std::int64_t have_;
    std::int64_t size_;
};

struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: stored top-down
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t imageSize = 0;
    std::int64_t xPixelsPerMetre = 0;
    std::int64_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
};

bool isKnownHeaderSize(std::uint32_t size) {
    switch (size) {
    case 12: // OS/2 1.x
    case 16: // OS/2 2.x, short form
    case 40:
    case 52:
    case 56:
    case 64: // OS/2 2.x
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

bool isOs2v2(const Header& h) {
    return h.headerSize == 16 || h.headerSize == 64;
}

Header readHeader(const Bytes& b) {
    Header h;
    h.headerSize = b.u32(14);
    if (h.headerSize == 12) {
        h.width = b.u16(18);
        h.height = b.u16(20);
        h.planes = b.u16(22);
        h.bitCount = b.u16(24);
        return h;
    }
    h.width = b.i32(18);
    h.height = b.i32(22);
    h.planes = b.u16(26);
    h.bitCount = b.u16(28);
    if (h.headerSize >= 40) {
        h.compression = b.u32(30);
        h.imageSize = b.u32(34);
        h.xPixelsPerMetre = b.i32(38);
        h.yPixelsPerMetre = b.i32(42);
        h.coloursUsed = b.u32(46);
    }
    return h;
}

bool bitCountFitsCompression(const Header& h) {
    switch (h.compression) {
    case kRgb:
        return h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
               h.bitCount == 24 || h.bitCount == 32;
    case kRle8:
        return h.bitCount == 8 && h.height > 0; // RLE is bottom-up only
    case kRle4:
        return h.bitCount == 4 && h.height > 0;
    case kBitfields: // in OS/2 2.x headers, 3 means Huffman coding, which is not read here
        return !isOs2v2(h) && (h.bitCount == 16 || h.bitCount == 32);
    default:
        return false;
    }
}

bool isContiguous(std::uint32_t mask) {
    while ((mask & 1) == 0)
        mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// Red, green and blue each need bits of their own within the pixel.
bool masksValid(const Bytes& b, std::int64_t at, std::uint32_t bitCount) {
    const std::uint32_t masks[3] = {b.u32(at), b.u32(at + 4), b.u32(at + 8)};
    const std::uint64_t pixelBits = (std::uint64_t(1) << bitCount) - 1;
    std::uint32_t seen = 0;
    for (std::uint32_t m : masks) {
        if (m == 0 || (m & ~pixelBits) != 0 || !isContiguous(m) || (m & seen) != 0) return false;
        seen |= m;
    }
    return true;
}

// Walks an RLE8 or RLE4 stream: every run stays inside its row and inside the
// picture, names a palette colour, and the stream holds its commands whole.
bool rleStreamValid(const Bytes& b, std::int64_t at, std::int64_t end, const Header& h,
                    std::uint32_t paletteSize) {
    const bool rle4 = h.compression == kRle4;
    auto indexOk = [&](std::uint32_t index) { return index < paletteSize; };
    auto pairOk = [&](std::uint8_t value, std::int64_t count) {
        if (!rle4) return indexOk(value);
        return indexOk(value >> 4) && (count < 2 || indexOk(value & 0x0F));
    };
    if (!b.holds(end)) return false;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (;;) {
        if (at + 2 > end) return false;
        const std::uint8_t count = b.u8(at);
        const std::uint8_t value = b.u8(at + 1);
        at += 2;
        if (count > 0) {
            if (y >= h.height || x + count > h.width || !pairOk(value, count)) return false;
            x += count;
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            if (++y > h.height) return false;
            break;
        case 1:
            return true; // end of bitmap
        case 2:          // delta
            if (at + 2 > end) return false;
            x += b.u8(at);
            y += b.u8(at + 1);
            at += 2;
            if (x > h.width || y > h.height) return false;
            break;
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            const std::int64_t n = value;
            const std::int64_t bytes = rle4 ? (n + 1) / 2 : n;
            if (y >= h.height || x + n > h.width || at + bytes > end) return false;
            for (std::int64_t i = 0; i < bytes; ++i) {
                if (!pairOk(b.u8(at + i), rle4 ? n - 2 * i : 1)) return false;
            }
            at += bytes + (bytes & 1);
            x += n;
            break;
        }
        }
    }
}

bool indicesValid(const Bytes& b, std::int64_t at, std::int64_t stride, const Header& h,
                  std::uint32_t paletteSize) {
    const std::int64_t rows = std::llabs(h.height);
    const std::uint32_t bits = h.bitCount;
    const std::uint32_t mask = (1u << bits) - 1;
    if (!b.holds(at + stride * rows)) return false;
    for (std::int64_t row = 0; row < rows; ++row) {
        const std::int64_t start = at + row * stride;
        for (std::int64_t x = 0; x < h.width; ++x) {
            const std::int64_t bit = x * bits;
            const std::uint32_t shift = 8 - bits - std::uint32_t(bit % 8);
            if (((b.u8(start + bit / 8) >> shift) & mask) >= paletteSize) return false;
        }
    }
    return true;
}

// Two bytes per pixel (runs of one), an end of line per row and the end of
// bitmap: more than a sound RLE stream of the picture's size ever takes.
std::int64_t rleStreamBound(const Header& h) {
    return 2 * h.width * h.height + 2 * h.height + 2;
}

} // namespace

std::int64_t bitmapBytesToCheck(const QByteArray& head) {
    const Bytes b(head, head.size());
    if (b.size() < 18 || b.u8(0) != 'B' || b.u8(1) != 'M') return b.size();
    const std::uint32_t headerSize = b.u32(14);
    if (!isKnownHeaderSize(headerSize) || 14 + std::int64_t(headerSize) > b.size()) return b.size();
    const Header h = readHeader(b);
    if (h.width <= 0 || h.height == 0 || !rasterSizeAllowed(h.width, std::llabs(h.height)))
        return b.size();
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    // Pixel data is checked only where it may name colours outside the palette.
    if (!rle && h.bitCount > 8) return b.size();
    // Pixel data that starts further in is not looked for: a sound file puts it
    // right after its palette.
    const std::int64_t dataOffset = std::min<std::int64_t>(b.u32(10), kMaxPixelDataOffset);
    if (rle) {
        const std::int64_t stream = h.imageSize != 0 ? h.imageSize : rleStreamBound(h);
        return dataOffset + std::min(stream, rleStreamBound(h));
    }
    const std::int64_t stride = (h.width * std::min<std::uint32_t>(h.bitCount, 8) + 31) / 32 * 4;
    return dataOffset + stride * std::llabs(h.height);
}

bool isRunLengthBitmap(const QByteArray& start) {
    const Bytes b(start, start.size());
    if (!b.holds(14 + 40) || b.u32(14) < 40) return false;
    const Header h = readHeader(b);
    return h.compression == kRle8 || h.compression == kRle4;
}

std::optional<Rgb24Layout> plainRgb24Layout(const QByteArray& start) {
    const Bytes b(start, start.size());
    if (!b.holds(14 + 40) || b.u32(14) != 40) return std::nullopt;
    const Header h = readHeader(b);
    if (h.compression != kRgb || h.bitCount != 24 || h.coloursUsed != 0) return std::nullopt;
    Rgb24Layout layout;
    layout.width = int(h.width);
    layout.height = int(std::llabs(h.height));
    layout.topDown = h.height < 0;
    layout.pixelsAt = b.u32(10);
    layout.stride = (h.width * 24 + 31) / 32 * 4;
    return layout;
}

std::optional<PalettedLayout> plainPalettedLayout(const QByteArray& start) {
    const Bytes b(start, start.size());
    if (!b.holds(14 + 40) || b.u32(14) != 40) return std::nullopt;
    const Header h = readHeader(b);
    if (h.compression != kRgb || (h.bitCount != 4 && h.bitCount != 8)) return std::nullopt;
    const std::uint32_t most = 1u << h.bitCount;
    PalettedLayout layout;
    layout.width = int(h.width);
    layout.height = int(std::llabs(h.height));
    layout.topDown = h.height < 0;
    layout.bitCount = int(h.bitCount);
    layout.colours = int(h.coloursUsed != 0 ? std::min(h.coloursUsed, most) : most);
    layout.paletteAt = 14 + 40;
    layout.pixelsAt = b.u32(10);
    layout.stride = (h.width * h.bitCount + 31) / 32 * 4;
    layout.xPixelsPerMetre = int(h.xPixelsPerMetre);
    layout.yPixelsPerMetre = int(h.yPixelsPerMetre);
    return layout;
}

bool isValidBitmapFile(const QByteArray& start, std::int64_t fileSize) {
    const Bytes b(start, fileSize);
    if (!b.holds(18) || b.size() < 18 || b.u8(0) != 'B' || b.u8(1) != 'M') return false;
    const std::int64_t declaredSize = b.u32(2);
    const std::int64_t dataOffset = b.u32(10);
    // A file shorter than its header says is not whole.
    if (declaredSize > b.size()) return false;
    const std::uint32_t headerSize = b.u32(14);
    if (!isKnownHeaderSize(headerSize) || !b.holds(14 + std::int64_t(headerSize))) return false;

    const Header h = readHeader(b);
    if (h.planes != 1 || h.width <= 0 || h.height == 0 ||
        !rasterSizeAllowed(h.width, std::llabs(h.height)) || !bitCountFitsCompression(h))
        return false;
    if (std::llabs(h.xPixelsPerMetre) > kMaxPixelsPerMetre ||
        std::llabs(h.yPixelsPerMetre) > kMaxPixelsPerMetre)
        return false;

    std::int64_t headerEnd = 14 + std::int64_t(headerSize);
    if (h.compression == kBitfields) {
        const std::int64_t masksAt = 14 + 40;
        if (headerSize == 40) headerEnd += 12; // the masks follow a 40-byte header
        if (!b.holds(masksAt + 12) || !masksValid(b, masksAt, h.bitCount)) return false;
    }
    if (dataOffset < headerEnd || dataOffset > b.size()) return false;
    if (dataOffset > kMaxPixelDataOffset &&
        (h.bitCount <= 8 || h.compression == kRle8 || h.compression == kRle4))
        return false;
    if (h.imageSize != 0 && dataOffset + std::int64_t(h.imageSize) > b.size()) return false;

    // The colours that the file holds: those it declares.
    std::uint32_t paletteSize = 0;
    if (h.bitCount <= 8) {
        const std::uint32_t maxColours = 1u << h.bitCount;
        if (h.coloursUsed > maxColours) return false;
        const std::int64_t entrySize = headerSize == 12 ? 3 : 4;
        const std::int64_t room = (dataOffset - headerEnd) / entrySize;
        // An OS/2 1.x header has no count of colours: its palette holds all of them.
        const std::int64_t declared = h.coloursUsed != 0 ? h.coloursUsed : maxColours;
        // Qt's reader reads the declared palette whole and the pixels from
        // where it ends: a palette longer than the room before the pixel data
        // takes the first pixels as colours and leaves the last ones undefined.
        if (room < declared) return false;
        paletteSize = std::uint32_t(declared);
        // Qt's reader takes two colours for a 1-bit picture, whatever the
        // header declares: with room for one, the second is the first pixels.
        if (h.bitCount == 1 && room < 2) return false;
    }

    if (h.compression == kRle8 || h.compression == kRle4) {
        const std::int64_t end = std::min(h.imageSize != 0 ? dataOffset + h.imageSize : b.size(),
                                          dataOffset + rleStreamBound(h));
        return rleStreamValid(b, dataOffset, end, h, paletteSize);
    }
    const std::int64_t stride = (h.width * h.bitCount + 31) / 32 * 4;
    if (dataOffset + stride * std::llabs(h.height) > b.size()) return false;
    if (h.bitCount <= 8 && paletteSize < (1u << h.bitCount))
        return indicesValid(b, dataOffset, stride, h, paletteSize);
    return true;
}

} // namespace platform
