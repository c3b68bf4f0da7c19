// Bitmap pictures: the pixels that Qt's BMP reader gives, in drawn form, and
// headers beyond the raster limit refused before anything is allocated.

#include "picture_test_support.h"
#include "platform/errors.h"
#include "platform/graphics/picture.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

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
        const Picture picture = Picture::fromData(bmpOf(source), "bmp");
        EXPECT_EQ(picture.drawable().format(), QImage::Format_RGB32) << format;
        EXPECT_TRUE(samePixels(picture.drawable(), source)) << format;
        EXPECT_EQ(picture.raster().constBits(), picture.drawable().constBits());
    }
}

// A bitmap header of the given size whose RLE8 data ends at once: tiny files
// that would make Qt allocate the whole raster.
QByteArray rle8Header(qint32 width, qint32 height) {
    QByteArray b(14 + 40 + 4 * 2, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(10, 14 + 40 + 8); // pixel data offset
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);                   // planes
    put16(28, 8);                   // bits per pixel
    put32(30, 1);                   // RLE8
    put32(46, 2);                   // colours used
    b += QByteArray("\x00\x01", 2); // end of bitmap
    return b;
}

TEST(BitmapPicture, SizesBeyondTheRasterLimitAreNotValid) {
    // Sound as a file; the limits are 65535 per side and 2^28 pixels.
    EXPECT_NO_THROW(Picture::fromData(rle8Header(300, 200), "bmp"));
    for (auto [w, h] : {std::pair{70000, 1}, {1, 70000}, {20000, 20000}}) {
        try {
            Picture::fromData(rle8Header(w, h), "bmp");
            ADD_FAILURE() << w << " x " << h << " loaded";
        } catch (const platform::GraphicError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Bitmap image is not valid"));
        }
    }
}

} // namespace
