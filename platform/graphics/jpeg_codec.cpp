/*
 * Drives libjpeg-turbo over a JPEG held in memory: readHeader() gives the size and colour kind,
 * and decode() then fills pixel rows that the caller has allocated to that size. Both use the same
 * error manager, whose longjmp turns a fatal error into a return code once the decompressor is
 * destroyed. decode() counts finished rows in the Raster as it goes, so the caller knows which
 * rows hold pixels after a failure.
 */
#include "platform/graphics/jpeg_codec.h"

// clang-format off
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace platform::jpeg {

namespace {

// pub must stay the first member: libjpeg holds only a pointer to it, and onFatalError() casts
// that back to the whole struct to reach jump and code.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
};

[[noreturn]] void onFatalError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->code = err->pub.msg_code;
    std::longjmp(err->jump, 1);
}

// Called by libjpeg at least once per scan and per row of MCUs; the error goes
// the library's own way, to onFatalError.
void onProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan > kMaxScans) ERREXIT1(cinfo, JERR_BAD_SCAN_SCRIPT, scan);
}

// Stands in for libjpeg's own handler, which counts warnings and prints them through
// output_message; with both empty, nothing reaches stderr and decoding goes on.
void onMessage(j_common_ptr, int) {}
void onOutput(j_common_ptr) {}

void installErrorManager(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    // Zeroing lets jpeg_destroy_decompress() run even when the jump comes before
    // jpeg_create_decompress() has set up the memory manager.
    std::memset(cinfo, 0, sizeof *cinfo);
    cinfo->err = jpeg_std_error(&err->pub);
    err->pub.error_exit = onFatalError;
    err->pub.emit_message = onMessage;
    err->pub.output_message = onOutput;
    err->code = 0;
}

// The raster's layout for 24-bit colour: QImage::Format_RGB32 is 0xffRRGGBB in
// native byte order, and libjpeg-turbo fills the X byte with 0xff.
constexpr J_COLOR_SPACE kRgb32Space =
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    JCS_EXT_XRGB;
#else
    JCS_EXT_BGRX;
#endif

// Adding 127 rounds to the nearest: inverted c 200 with k 128 gives (25600 + 127) / 255 = 100 for
// red. Values that are not inverted are flipped first, so full ink, 255, ends as 0.
void cmykRowToRgb32(const JSAMPLE* cmyk, int width, bool inverted, std::uint32_t* out) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // With inverted values, c * k / 255 is the light that passes.
        const std::uint32_t r = (c * k + 127) / 255;
        const std::uint32_t g = (m * k + 127) / 255;
        const std::uint32_t b = (y * k + 127) / 255;
        out[x] = 0xff000000u | r << 16 | g << 8 | b;
    }
}

} // namespace

bool mayBeJpeg(const std::uint8_t* data, std::size_t size) {
    return size < 2 || (data[0] == 0xFF && data[1] == 0xD8);
}

int noSoiCode() {
    return JERR_NO_SOI;
}

// Runs with no C++ object alive: a libjpeg error longjmps back into here.
int readHeader(const std::uint8_t* data, std::size_t size, Header* header) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    installErrorManager(&cinfo, &err);
    // Set before the first libjpeg call, since jpeg_create_decompress() can itself fail. A failed
    // parse leaves *header as it was.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return err.code;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    header->width = static_cast<int>(cinfo.image_width);
    header->height = static_cast<int>(cinfo.image_height);
    header->grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    header->cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

// Runs with no C++ object alive: a libjpeg error longjmps back into here.
int decode(const std::uint8_t* data, std::size_t size, Raster* raster) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    installErrorManager(&cinfo, &err);
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = onProgress;
    raster->rowsDone = 0;
    raster->paletteSize = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return err.code;
    }
    jpeg_create_decompress(&cinfo);
    // Must follow jpeg_create_decompress(), which clears this field; cinfo.mem, used next, also
    // exists only from that call on.
    cinfo.progress = &progress;
    // Without a backing store, libjpeg fails (JERR_NO_BACKING_STORE) when its
    // buffers would exceed this, before it allocates them.
    cinfo.mem->max_memory_to_use = static_cast<long>(
        raster->maxDecoderMemory < LONG_MAX ? raster->maxDecoderMemory : LONG_MAX);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool inverted = cinfo.saw_Adobe_marker != 0;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.buffered_image = FALSE;
    if (cmyk) {
        cinfo.out_color_space = JCS_CMYK;
    } else if (raster->output == Output::Indexed8) {
        // Grayscale stays at one component, so its colormap has a single row, which the palette
        // loop below then uses for all three colours.
        cinfo.out_color_space = cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 236;
        cinfo.two_pass_quantize = TRUE; // libjpeg takes one pass for grayscale
        cinfo.dither_mode = JDITHER_FS;
        cinfo.colormap = nullptr;
    } else {
        cinfo.out_color_space = kRgb32Space;
    }
    // Works out the output size without starting the decode, so a raster of another size is
    // refused before a row could be written past its memory.
    jpeg_calc_output_dimensions(&cinfo);
    const bool indexed = !cmyk && raster->output == Output::Indexed8;
    if (static_cast<int>(cinfo.output_width) != raster->width ||
        static_cast<int>(cinfo.output_height) != raster->height ||
        (cmyk && raster->output != Output::Rgb32)) {
        jpeg_destroy_decompress(&cinfo);
        return kSizeMismatch;
    }

    // For a file of several scans this reads all the input, and two-pass quantising makes its
    // first pass here, so the palette is final afterwards. A fatal error in this call leaves
    // rowsDone at 0.
    jpeg_start_decompress(&cinfo);
    if (indexed) {
        const int colours = cinfo.actual_number_of_colors;
        const bool gray = cinfo.out_color_components == 1;
        for (int i = 0; i < colours && i < 256; ++i) {
            const std::uint32_t r = cinfo.colormap[0][i];
            const std::uint32_t g = gray ? r : cinfo.colormap[1][i];
            const std::uint32_t b = gray ? r : cinfo.colormap[2][i];
            raster->palette[i] = 0xff000000u | r << 16 | g << 8 | b;
        }
        raster->paletteSize = colours < 256 ? colours : 256;
    }

    JSAMPARRAY cmykRow = nullptr;
    if (cmyk) // from libjpeg's own pool, so that a longjmp cannot leak it
        cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                             cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint8_t* row = raster->pixels + cinfo.output_scanline * raster->bytesPerLine;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykRowToRgb32(cmykRow[0], raster->width, inverted,
                           reinterpret_cast<std::uint32_t*>(row));
        } else {
            JSAMPROW rows[4];
            const JDIMENSION left = cinfo.output_height - cinfo.output_scanline;
            // Keeps row pointers inside the raster: 10 rows are requested as 4, 4 and 2 if each
            // request is filled. libjpeg may return fewer, so the loop goes by output_scanline.
            const JDIMENSION wanted = left < 4 ? left : 4;
            for (JDIMENSION i = 0; i < wanted; ++i)
                rows[i] = row + i * raster->bytesPerLine;
            jpeg_read_scanlines(&cinfo, rows, wanted);
        }
        // Kept in the caller's struct because a local changed after setjmp() would be
        // indeterminate once longjmp() lands there.
        raster->rowsDone = static_cast<int>(cinfo.output_scanline);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

} // namespace platform::jpeg
