#pragma once
// JPEG files made by libjpeg itself: the one encoder of the tests, the
// benchmarks and the fuzzer's seeds, so that what they read was not written by
// the code under test.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace testsupport {

// Fills row y: width pixels of 8-bit samples, RGB triples or, for a CMYK
// file, four samples a pixel.
using RowSource = std::function<void(int y, unsigned char* samples)>;

struct JpegSettings {
    int width = 0;
    int height = 0;
    int quality = 90;
    bool progressive = false; // libjpeg's own scan script; baseline otherwise
    bool cmyk = false;        // four samples a pixel, written as CMYK
    bool adobeMarker = false; // with the Adobe marker (CMYK samples inverted)
};

// The rows as a JPEG file in memory (RGB as 4:2:0).
QByteArray encodeJpeg(const JpegSettings& settings, const RowSource& rows);

// The image as a 4:2:0 JPEG file of the given quality.
QByteArray encodeJpeg(const QImage& source, int quality = 90, bool progressive = false);

// Writes the rows straight to path, one at a time, so that even the largest
// pictures need no raster to make. False when the file cannot be written.
bool writeJpeg(const QString& path, const JpegSettings& settings, const RowSource& rows);

// A smooth, slightly textured picture whose pattern depends on seed, so that
// the two pictures of a pair (seeds 1 and 2) differ everywhere. Quality 90,
// baseline.
RowSource texturedRows(int width, int height, int seed);

// texturedRows written to path.
bool writeTexturedJpeg(const QString& path, int width, int height, int seed);

} // namespace testsupport
