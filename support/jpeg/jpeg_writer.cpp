/*
 * Compresses rows pulled one at a time from a callback, either into memory or into a file. Both
 * destinations share compress(), which expects a created cinfo with its error handler and
 * destination already set, and leaves destroying it to the caller. Only one row is held
 * uncompressed, so memory for the source does not grow with the height.
 */
#include "jpeg_writer.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace testsupport {
namespace {

// libjpeg's standard error handler ends the process with its message, which is
// what a test tool wants from a write that cannot fail on valid settings.
void compress(jpeg_compress_struct& cinfo, const JpegSettings& settings, const RowSource& rows) {
    cinfo.image_width = JDIMENSION(settings.width);
    cinfo.image_height = JDIMENSION(settings.height);
    cinfo.input_components = settings.cmyk ? 4 : 3;
    cinfo.in_color_space = settings.cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also overwrite quality,
    // scan script and marker choice, so those follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, settings.quality, TRUE);
    if (settings.progressive) jpeg_simple_progression(&cinfo);
    cinfo.write_Adobe_marker = settings.adobeMarker;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(settings.width) * std::size_t(cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines() advances next_scanline, which makes it both the loop counter and
        // the row number asked for.
        rows(int(cinfo.next_scanline), row.data());
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
}

} // namespace

QByteArray encodeJpeg(const JpegSettings& settings, const RowSource& rows) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress(), which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    compress(cinfo, settings, rows);
    jpeg_destroy_compress(&cinfo);
    // libjpeg allocated the buffer and set out and outSize by the end of compression; the bytes
    // are copied before the buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    std::free(out);
    return bytes;
}

QByteArray encodeJpeg(const QImage& source, int quality, bool progressive) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // QImage pads its lines to four bytes, so only the pixels are copied: at width 5 that is 15
    // bytes of a 16-byte line.
    const auto rowBytes = std::size_t(image.width()) * 3;
    return encodeJpeg({image.width(), image.height(), quality, progressive},
                      [&image, rowBytes](int y, unsigned char* rgb) {
                          std::copy_n(image.constScanLine(y), rowBytes, rgb);
                      });
}

bool writeJpeg(const QString& path, const JpegSettings& settings, const RowSource& rows) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    compress(cinfo, settings, rows);
    jpeg_destroy_compress(&cinfo);
    const bool written = !std::ferror(file);
    // fclose() stands first so that the file is closed even after a write error; it also reports a
    // failure to flush the last data.
    return std::fclose(file) == 0 && written;
}

RowSource texturedRows(int width, int height, int seed) {
    return [width, height, seed](int y, unsigned char* rgb) {
        for (int x = 0; x < width; ++x) {
            // The texture steps through 0, 9, 18, 27 and 36. With width 100 and seed 2, the pixel
            // x = 58, y = 17 gives (2 + 1 + 2) % 5 = 0, and red becomes 116 + 0 + 140 = 256, which
            // the mask wraps to 0.
            const int texture = ((x / 29 + y / 17 + seed) % 5) * 9;
            rgb[3 * x] = JSAMPLE((x * 200 / width + texture + seed * 70) & 0xff);
            rgb[3 * x + 1] = JSAMPLE((y * 200 / height + seed * 110) & 0xff);
            rgb[3 * x + 2] = JSAMPLE(((x + y) / 7 + texture + seed * 30) & 0xff);
        }
    };
}

bool writeTexturedJpeg(const QString& path, int width, int height, int seed) {
    return writeJpeg(path, {width, height, 90, false}, texturedRows(width, height, seed));
}

} // namespace testsupport
