#pragma once
// JPEG files made by libjpeg itself: the one encoder of the tests, the
// benchmarks and the fuzzer's seeds, so that what they read was not written by
// the code under test.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace testsupport {

// Fills one row of 8-bit RGB triples (width * 3 bytes) for row y.
using RgbRowSource = std::function<void(int y, unsigned char* rgb)>;

struct JpegSettings {
    int width = 0;
    int height = 0;
    int quality = 90;
    bool progressive = false; // libjpeg's own scan script; baseline otherwise
};

// The rows as a 4:2:0 JPEG file in memory.
QByteArray encodeJpeg(const JpegSettings& settings, const RgbRowSource& rows);

// The image as a 4:2:0 JPEG file of the given quality.
QByteArray encodeJpeg(const QImage& source, int quality = 90, bool progressive = false);

// Writes the rows straight to path, one at a time, so that even the largest
// pictures need no raster to make. False when the file cannot be written.
bool writeJpeg(const QString& path, const JpegSettings& settings, const RgbRowSource& rows);

// A smooth, slightly textured picture whose pattern depends on seed, so that
// the two pictures of a pair (seeds 1 and 2) differ everywhere. Quality 90,
// baseline.
RgbRowSource texturedRows(int width, int height, int seed);

// texturedRows written to path.
bool writeTexturedJpeg(const QString& path, int width, int height, int seed);

} // namespace testsupport
