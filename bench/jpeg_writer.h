#pragma once
// JPEG files for the benchmarks, written row by row, so that even the largest
// pictures need no raster to make.

#include <QFile>
#include <QString>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace blinkbench {

// A smooth, slightly textured picture whose pattern depends on seed, so that
// the two pictures of a pair differ everywhere. Quality 90, 4:2:0, baseline.
inline bool writeJpeg(const QString& path, int width, int height, int seed) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const int texture = ((x / 29 + y / 17 + seed) % 5) * 9;
            row[3 * x] = JSAMPLE((x * 200 / width + texture + seed * 70) & 0xff);
            row[3 * x + 1] = JSAMPLE((y * 200 / height + seed * 110) & 0xff);
            row[3 * x + 2] = JSAMPLE(((x + y) / 7 + texture + seed * 30) & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace blinkbench
