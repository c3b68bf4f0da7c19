#pragma once
// The calls into libjpeg-turbo. Each function runs its libjpeg calls with no
// C++ object alive: a fatal libjpeg error longjmps back into it, and it returns
// the library's message code (0 = success). Warnings are ignored.

#include <cstddef>
#include <cstdint>

namespace platform::jpeg {

struct Header {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    // Four components (CMYK or YCCK): libjpeg gives these only as CMYK.
    bool cmyk = false;
};

// Parses the header only. Empty input fails (JERR_INPUT_EMPTY).
int readHeader(const std::uint8_t* data, std::size_t size, Header* header);

enum class Output {
    // 24-bit colour straight into 32-bit rows laid out as QImage::Format_RGB32.
    Rgb32,
    // 8 bits through libjpeg's quantiser: 236 colours, Floyd-Steinberg,
    // two-pass with an optimal palette for colour files.
    Indexed8,
};

struct Raster {
    // Filled in by the caller: memory for height rows of bytesPerLine bytes.
    Output output = Output::Rgb32;
    std::uint8_t* pixels = nullptr;
    std::ptrdiff_t bytesPerLine = 0;
    int width = 0;
    int height = 0;
    // The most that libjpeg's own buffers may take (the whole-image coefficient
    // buffers of a progressive file above all); more fails the decode with
    // JERR_NO_BACKING_STORE.
    std::int64_t maxDecoderMemory = std::int64_t(1) << 30;
    // Filled in by decode(), also when it fails.
    int rowsDone = 0;
    int paletteSize = 0;
    std::uint32_t palette[256] = {}; // 0xAARRGGBB, Indexed8 only
};

// Decodes at full size with the accurate integer IDCT, fancy upsampling and
// block smoothing, a progressive file to its end in one go. A file of more
// than kMaxScans scans fails with JERR_BAD_SCAN_SCRIPT. The raster's size
// must be the header's. CMYK files are converted to RGB here (Adobe files hold
// inverted values) and always give Rgb32.
int decode(const std::uint8_t* data, std::size_t size, Raster* raster);

// Real encoders write a dozen scans or so (libjpeg's own progression: 10 for
// colour, 6 for grayscale; optimising encoders rarely more than twice that).
// Every scan walks the whole coefficient buffer, even an empty one, so a few
// kilobytes of empty scans could keep a large picture decoding for minutes.
// 100 leaves room for any encoder's script and ends such a file in about the
// time a genuine progressive file of its size takes to decode.
inline constexpr int kMaxScans = 100;

// True unless the data is long enough to show that it does not start as a
// JPEG file does; noSoiCode() is the code libjpeg gives such data.
bool mayBeJpeg(const std::uint8_t* data, std::size_t size);
int noSoiCode();

// The code returned when the raster given does not match the file's size.
inline constexpr int kSizeMismatch = -1;

} // namespace platform::jpeg
