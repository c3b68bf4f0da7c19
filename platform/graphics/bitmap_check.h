#pragma once
// Our own checks of a Windows bitmap file before Qt's BMP reader sees it: the
// "BM" signature, the headers' consistency, sizes within the raster limit, and
// pixel data that the file holds whole and that names only palette colours.
// Qt alone decodes many broken files (truncated ones among them) as pictures.

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace platform {

// Enough of the file's start for every header, the masks and the palette.
inline constexpr std::int64_t kBitmapHeadBytes = 14 + 124 + 12 + 256 * 4;

// Where the pixel data of 8 bits or fewer per pixel (which are checked) may
// start at the latest.
inline constexpr std::int64_t kMaxPixelDataOffset = std::int64_t(1) << 20;

// How many bytes from the file's start the check must see, judged from its
// first kBitmapHeadBytes: the headers alone for pixels of more than 8 bits,
// else up to the end of the pixel data as the headers place it. Bounded by the
// raster limit and kMaxPixelDataOffset, whatever the headers say.
std::int64_t bitmapBytesToCheck(const QByteArray& head);

// `start` is the file's first bytes (at least bitmapBytesToCheck of them, or
// the whole file when it is shorter) and fileSize its size.
bool isValidBitmapFile(const QByteArray& start, std::int64_t fileSize);

// Whether the headers at the start of a valid bitmap file say that its pixels
// are run-length coded (RLE8 or RLE4), which may leave pixels unwritten.
bool isRunLengthBitmap(const QByteArray& start);

// Where the pixels of a valid bitmap file lie when they are plain 24-bit rows:
// a 40-byte header, no compression, no palette (the form nearly every program
// writes).
struct Rgb24Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::int64_t pixelsAt = 0; // from the file's start
    std::int64_t stride = 0;   // bytes per row, padded to 4
};
// That layout for a valid file's start, or nullopt for any other form.
std::optional<Rgb24Layout> plainRgb24Layout(const QByteArray& start);

// Where the pixels and the palette of a valid bitmap file lie when they are
// plain rows of 4 or 8 bits a pixel after a 40-byte header (no compression).
struct PalettedLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    int colours = 0; // palette entries (blue, green, red, unused)
    std::int64_t paletteAt = 0;
    std::int64_t pixelsAt = 0; // from the file's start
    std::int64_t stride = 0;   // bytes per row, padded to 4
    int xPixelsPerMetre = 0;
    int yPixelsPerMetre = 0;
};
// That layout for a valid file's start, or nullopt for any other form.
std::optional<PalettedLayout> plainPalettedLayout(const QByteArray& start);

} // namespace platform
