// Bitmap pictures: the pixels that Qt's BMP reader gives, in drawn form, the
// pixels a run-length file skips, and headers beyond the raster limit refused
// before anything is allocated.

#include "picture_test_support.h"
#include "platform/base/errors.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_reader.h"
#include "support/memory/dirty_heap.h"
#include "support/picture/picture_load.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::Picture;
using namespace picture_test;

QImage pattern(QImage::Format format) {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 11, (x ^ y) * 5));
    }
    return image.convertToFormat(format, Qt::ThresholdDither);
}

TEST(BitmapPicture, PixelsAreReadWholeAtLoadInDrawnForm) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
        const QImage source = pattern(format);
        const Picture picture = testsupport::loadPictureBytes(bmpOf(source), "bmp");
        EXPECT_EQ(picture.drawable().format(), QImage::Format_RGB32) << format;
        EXPECT_TRUE(samePixels(picture.drawable(), source)) << format;
        EXPECT_EQ(picture.raster().constBits(), picture.drawable().constBits());
    }
}

// A run-length bitmap (RLE8 or RLE4) with the given palette and stream.
QByteArray rleBitmap(qint32 width, qint32 height, int bits, const std::vector<QRgb>& palette,
                     const QByteArray& stream) {
    const int dataAt = 14 + 40 + 4 * int(palette.size());
    QByteArray b(dataAt, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(10, quint32(dataAt));
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);                       // planes
    put16(28, quint16(bits));           // bits per pixel
    put32(30, bits == 8 ? 1 : 2);       // RLE8 or RLE4
    put32(46, quint32(palette.size())); // colours used
    for (size_t i = 0; i < palette.size(); ++i)
        put32(54 + 4 * int(i), palette[i] & 0xffffff);
    return b + stream;
}

// A header of the given size whose RLE8 data ends at once: tiny files that
// would make Qt allocate the whole raster.
QByteArray rle8Header(qint32 width, qint32 height) {
    return rleBitmap(width, height, 8, {0, 0}, QByteArray("\x00\x01", 2));
}

// Pixels that a run-length file skips (a delta, an early end of line or of the
// bitmap) are palette index 0, whatever memory the raster was given.
TEST(BitmapPicture, PixelsThatARunLengthFileSkipsAreIndexZero) {
    const QRgb zero = qRgb(1, 2, 3), one = qRgb(200, 10, 10);
    // Bottom row: one pixel, a delta over two, one pixel, end of line; then
    // the end of the bitmap, leaving the two rows above unwritten.
    const QByteArray rle8("\x01\x01\x00\x02\x02\x00\x01\x01\x00\x00\x00\x01", 12);
    // The same in nibbles; an early end of line after the first pixel of the
    // middle row.
    const QByteArray rle4("\x01\x10\x00\x02\x02\x00\x01\x10\x00\x00"
                          "\x01\x10\x00\x00\x00\x01",
                          16);
    const struct {
        const char* name;
        int bits;
        QByteArray stream;
        std::vector<QRgb> rows; // top to bottom, 4 pixels each
    } cases[] = {
        {"RLE8", 8, rle8, {zero, zero, zero, zero, zero, zero, zero, zero, one, zero, zero, one}},
        {"RLE4", 4, rle4, {zero, zero, zero, zero, one, zero, zero, zero, one, zero, zero, one}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected(4, 3, QImage::Format_RGB32);
        for (int i = 0; i < 12; ++i)
            expected.setPixel(i % 4, i / 4, c.rows[size_t(i)]);
        for (unsigned char dirt : {0x00, 0x5A, 0xFF}) {
            testsupport::dirtyHeap(dirt);
            const Picture picture = testsupport::loadPictureBytes(
                rleBitmap(4, 3, c.bits, {zero, one}, c.stream), "bmp");
            EXPECT_TRUE(samePixels(picture.drawable(), expected)) << int(dirt);
        }
    }
}

// The run-length files of the corpus that skip pixels: the same pixels from
// the file and from its bytes, whatever the heap held before.
TEST(BitmapPicture, RunLengthFilesGiveTheSamePixelsHoweverLoaded) {
    for (const char* name : {"pal8rletrns", "pal8rlecut", "pal4rletrns", "pal4rlecut"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral("bmpsuite/q/%1.bmp").arg(QLatin1String(name));
        testsupport::dirtyHeap(0x5A);
        const QImage first = testsupport::loadPicture(corpusFile(path)).drawable();
        testsupport::dirtyHeap(0xA5);
        const QImage second = testsupport::loadPicture(corpusFile(path)).drawable();
        testsupport::dirtyHeap(0x3C);
        const QImage fromBytes =
            testsupport::loadPictureBytes(readCorpusFile(path), "bmp").drawable();
        EXPECT_TRUE(samePixels(second, first));
        EXPECT_TRUE(samePixels(fromBytes, first));
    }
}

// An OS/2 1.x bitmap's palette has every colour of its bit depth: one that
// holds fewer before the pixels is not a whole file.
TEST(BitmapPicture, AnOs2PaletteShorterThanItsDepthIsNotValid) {
    EXPECT_NO_THROW(testsupport::loadPicture(corpusFile("bmpsuite/g/pal8os2.bmp")));
    EXPECT_EQ(loadError(corpusFile("bmpsuite/q/pal8os2sp.bmp")), "Bitmap image is not valid");
}

// A file of 32 x 2 at `bits` per pixel whose header declares `declared`
// colours (0: all of its depth), with room for `entries` colours before its
// pixels, all of which are index 0.
QByteArray palettedBitmap(int bits, quint32 declared, int entries) {
    const int offset = 14 + 40 + 4 * entries;
    const int stride = (32 * bits + 31) / 32 * 4;
    QByteArray b(offset + 2 * stride, '\0');
    const auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, quint32(offset));
    put32(14, 40);
    put32(18, 32);
    put32(22, 2);
    b[26] = 1; // planes
    b[28] = char(bits);
    put32(34, quint32(2 * stride));
    put32(46, declared);
    if (entries > 0) put32(54, 0x00FF4040);
    return b;
}

QByteArray oneBitBitmap(int entries) {
    return palettedBitmap(1, 1, entries);
}

TEST(BitmapPicture, AOneBitFileWithRoomForOneColourIsNotValid) {
    EXPECT_NO_THROW(testsupport::loadPictureBytes(oneBitBitmap(2), "bmp"));
    try {
        testsupport::loadPictureBytes(oneBitBitmap(1), "bmp");
        ADD_FAILURE() << "loaded";
    } catch (const platform::GraphicError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bitmap image is not valid"));
    }
}

// Qt's reader reads the palette that the header declares whole and takes the
// pixels from where it ends: with less room before the pixel data, it reads
// the last pixels from beyond the file and leaves them undefined.
TEST(BitmapPicture, APaletteLongerThanTheRoomBeforeThePixelsIsNotValid) {
    const struct {
        int bits;
        quint32 declared;
        int entries;
        bool valid;
    } cases[] = {
        {8, 0, 256, true}, {8, 0, 252, false}, {8, 16, 16, true}, {8, 16, 15, false},
        {4, 0, 16, true},  {4, 0, 12, false},  {4, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.declared << " declared, "
                                        << c.entries << " entries");
        const QByteArray file = palettedBitmap(c.bits, c.declared, c.entries);
        if (c.valid) {
            EXPECT_EQ(testsupport::loadPictureBytes(file, "bmp").drawable().pixel(0, 0),
                      qRgb(0xFF, 0x40, 0x40));
            continue;
        }
        try {
            testsupport::loadPictureBytes(file, "bmp");
            ADD_FAILURE() << "loaded";
        } catch (const platform::GraphicError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Bitmap image is not valid"));
        }
    }
}

// An uncompressed bitmap of the given depth, bottom-up or top-down, a
// different value at nearly every pixel; the fourth byte of a 32-bit pixel
// varies too (it is not drawn).
QByteArray uncompressedBitmap(int width, int height, int bits, bool topDown) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int dataAt = 14 + 40 + 4 * colours;
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray b(dataAt + stride * height, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, quint32(dataAt));
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(topDown ? -height : height));
    put16(26, 1);
    put16(28, quint16(bits));
    for (int i = 0; i < colours; ++i)
        put32(54 + 4 * i, qRgb(i * 37, 255 - i, i * 11) & 0xffffff);
    for (int y = 0; y < height; ++y) {
        uchar* row = reinterpret_cast<uchar*>(b.data()) + dataAt + y * stride;
        for (int x = 0; x < width; ++x) {
            const quint32 v = quint32(x * 7 + y * 3) ^ quint32(x * y) << 5;
            if (bits == 32) qToLittleEndian(v, row + 4 * x);
            if (bits == 24) std::memcpy(row + 3 * x, &v, 3); // little-endian hosts only
            if (bits == 16) qToLittleEndian(quint16(v & 0x7fff), row + 2 * x);
            if (bits <= 8) { // bits pixels per byte, the first in the high bits
                const int per = 8 / bits, shift = (per - 1 - x % per) * bits;
                row[x / per] |= uchar((v % colours) << shift);
            }
        }
    }
    return b;
}

// An RLE8 stream of runs of one or two pixels, with a delta every seventh
// row (pixels skipped): more than a byte per pixel.
QByteArray shortRunsRle8(int width, int height) {
    QByteArray stream;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        if (y % 7 == 3) {
            stream.append("\x00\x02\x05\x00", 4);
            x = 5;
        }
        while (x < width) {
            const int run = std::min(1 + (x + y) % 2, width - x);
            stream.append(char(run)).append(char((x * 5 + y) % 256));
            x += run;
        }
        stream.append("\x00\x00", 2);
    }
    return stream.append("\x00\x01", 2);
}

// Files larger than one read block, read in blocks with rows across their
// edges: the same pixels on every load whatever the heap held before it, and
// those of Qt's reader decoding the bytes whole.
TEST(BitmapPicture, LargeFilesGiveTheSamePixelsOnEveryLoadAndAsQtDecodesThemWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QRgb> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = qRgb(i, i * 3, 255 - i);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"32 bits", uncompressedBitmap(1201, 903, 32, false)},
        {"32 bits top-down", uncompressedBitmap(1201, 903, 32, true)},
        {"24 bits", uncompressedBitmap(1201, 903, 24, false)},
        {"24 bits top-down", uncompressedBitmap(1201, 903, 24, true)},
        {"16 bits", uncompressedBitmap(1201, 903, 16, false)},
        {"16 bits top-down", uncompressedBitmap(1201, 903, 16, true)},
        {"8 bits", uncompressedBitmap(2403, 1201, 8, false)},
        {"8 bits top-down", uncompressedBitmap(2403, 1201, 8, true)},
        {"4 bits", uncompressedBitmap(4805, 1201, 4, false)},
        {"1 bit top-down", uncompressedBitmap(9611, 1801, 1, true)},
        {"RLE8", rleBitmap(1201, 1901, 8, palette, shortRunsRle8(1201, 1901))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), platform::kReadBlockBytes);
        const QString path = writeFile(dir.path(), QStringLiteral("large.bmp"), c.bytes);
        testsupport::dirtyHeap(0x5A, std::size_t(16) << 20);
        const QImage first = platform::readBitmap(platform::PictureFile(path));
        testsupport::dirtyHeap(0xA5, std::size_t(16) << 20);
        const QImage second = platform::readBitmap(platform::PictureFile(path));
        EXPECT_TRUE(samePixels(first, second));
        // Qt's reader decoding the bytes whole: the reference, but for the
        // pixels that a run-length file skips, which it leaves undefined.
        if (QByteArray(c.name) != "RLE8") {
            const QImage whole = QImage::fromData(c.bytes, "BMP");
            ASSERT_FALSE(whole.isNull());
            EXPECT_TRUE(samePixels(first, whole));
        }
    }
}

TEST(BitmapPicture, SizesBeyondTheRasterLimitAreNotValid) {
    // Sound as a file; the limits are 65535 per side and 2^28 pixels.
    EXPECT_NO_THROW(testsupport::loadPictureBytes(rle8Header(300, 200), "bmp"));
    for (auto [w, h] : {std::pair{70000, 1}, {1, 70000}, {20000, 20000}}) {
        try {
            testsupport::loadPictureBytes(rle8Header(w, h), "bmp");
            ADD_FAILURE() << w << " x " << h << " loaded";
        } catch (const platform::GraphicError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Bitmap image is not valid"));
        }
    }
}

} // namespace
