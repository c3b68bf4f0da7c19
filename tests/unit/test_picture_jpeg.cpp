// JPEG pictures: decoded once at the first drawing and shared by every copy;
// a fatal decoder error raised once; the 8-bit paths; CMYK files; the raster
// size limit.

#include "picture_jpeg_fixtures.h"
#include "picture_test_support.h"
#include "platform/base/errors.h"
#include "platform/graphics/jpeg_codec.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/screen_depth.h"
#include "support/picture/picture_load.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
// jerror.h after jpeglib.h
#include <jerror.h>

namespace {

using platform::Picture;
using namespace picture_test;

Picture jpegPicture(const QByteArray& bytes) {
    return testsupport::loadPictureBytes(bytes, "jpg");
}

QString jpegErrorText(int code) {
    return QStringLiteral("JPEG error #%1").arg(code);
}

TEST(JpegPicture, LoadReadsOnlyTheHeaderAndCopiesShareTheOneDecode) {
    const Picture picture = jpegPicture(readCorpusFile("libjpeg-turbo/testorig.jpg"));
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture.width(), 227);
    EXPECT_EQ(picture.height(), 149);

    const Picture takenBefore = picture;
    const uchar* pixels = picture.drawable().constBits();
    const Picture takenAfter = picture;
    EXPECT_EQ(picture.drawable().format(), QImage::Format_RGB32);
    // The same memory means nothing was decoded again, nor copied.
    EXPECT_EQ(picture.drawable().constBits(), pixels);
    EXPECT_EQ(takenBefore.drawable().constBits(), pixels);
    EXPECT_EQ(takenAfter.drawable().constBits(), pixels);
    EXPECT_EQ(picture.raster().constBits(), pixels);

    // A copy is a value: replacing it leaves the picture that it came from alone.
    Picture replaced = picture;
    replaced = Picture();
    EXPECT_TRUE(replaced.isEmpty());
    EXPECT_EQ(picture.drawable().constBits(), pixels);
}

TEST(JpegPicture, FatalDecoderErrorIsRaisedOnceAndWhatWasDecodedStays) {
    const QByteArray sound = readCorpusFile("libjpeg-turbo/testorig.jpg");
    const QImage cutReference(corpusFile("reference/truncated60.ref.bmp"));
    const struct {
        const char* name;
        QByteArray bytes;
        int code;
        QImage drawnAfter; // null: nothing is drawn
    } cases[] = {
        {"empty file", QByteArray(), JERR_INPUT_EMPTY, QImage()},
        {"no quantisation tables", withoutQuantTables(sound), JERR_NO_QUANT_TABLE, QImage()},
        {"second frame header after cut data", cutWithSecondFrame(sound, 0.6), JERR_SOF_DUPLICATE,
         cutReference},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = jpegPicture(c.bytes); // the load itself succeeds
        const Picture takenBefore = picture;
        try {
            picture.drawable();
            ADD_FAILURE() << "the first drawing raised nothing";
        } catch (const platform::JpegError& e) {
            EXPECT_EQ(e.message(), jpegErrorText(c.code));
        }
        const Picture takenAfter = picture;
        for (const Picture* p : {&picture, &takenBefore, &takenAfter}) {
            EXPECT_NO_THROW(p->drawable());
            EXPECT_NO_THROW(p->raster());
            if (c.drawnAfter.isNull())
                EXPECT_TRUE(p->drawable().isNull());
            else
                EXPECT_TRUE(samePixels(p->drawable(), c.drawnAfter));
        }
    }
}

TEST(JpegPicture, HeaderThatDoesNotParseFailsTheLoadWithTheLibraryCode) {
    const QByteArray sound = readCorpusFile("libjpeg-turbo/testorig.jpg");
    const struct {
        const char* name;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"text", QByteArray("This is not a picture"), JERR_NO_SOI},
        {"cut before the scan", sound.left(300), JERR_SOF_NO_SOS},
        {"wider than the format allows", withFrameSize(sound, 65535, 100), JERR_IMAGE_TOO_BIG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            jpegPicture(c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const platform::JpegError& e) {
            EXPECT_EQ(e.message(), jpegErrorText(c.code));
        }
    }
}

TEST(JpegPicture, TinyHostileFilesAreBoundedInScansAndDecoderMemory) {
    constexpr int kMax = platform::jpeg::kMaxScans;
    const struct {
        const char* name;
        QByteArray bytes;
        int code; // 0: draws, uniform gray
    } cases[] = {
        {"as many scans as allowed", progressiveEmptyScans(64, 48, 1, kMax), 0},
        {"one scan more", progressiveEmptyScans(64, 48, 1, kMax + 1), JERR_BAD_SCAN_SCRIPT},
        // Minutes of decoding without the limit.
        {"1,000 empty scans, 16384 x 16384", progressiveEmptyScans(16384, 16384, 1, 1000),
         JERR_BAD_SCAN_SCRIPT},
        // 2 GiB of coefficients without the bound, on top of the 1 GiB raster.
        {"progressive CMYK, 16384 x 16384", progressiveEmptyScans(16384, 16384, 4, 1),
         JERR_NO_BACKING_STORE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 peakBefore = peakResident();
        const Picture picture = jpegPicture(c.bytes);
        try {
            const QImage& drawn = picture.drawable();
            EXPECT_EQ(c.code, 0) << "drew without an error";
            EXPECT_EQ(drawn.size(), QSize(64, 48));
            EXPECT_EQ(drawn.pixel(10, 10), qRgb(128, 128, 128));
        } catch (const platform::JpegError& e) {
            EXPECT_EQ(e.message(), jpegErrorText(c.code));
            EXPECT_TRUE(picture.drawable().isNull()); // nothing was decoded
        }
        // The 1,000-scan file's one component takes 512 MiB of coefficients.
        EXPECT_LT(peakResident() - peakBefore, qint64(640) << 20);
    }
}

TEST(JpegPicture, RasterBeyondTheLimitFailsTheFirstDrawingCleanly) {
    // 60000 x 60000 is a valid JPEG size but 3.6e9 pixels: more than we allocate.
    const Picture picture =
        jpegPicture(withFrameSize(readCorpusFile("libjpeg-turbo/testorig.jpg"), 60000, 60000));
    EXPECT_EQ(picture.width(), 60000);
    try {
        picture.drawable();
        ADD_FAILURE() << "drew";
    } catch (const platform::ResourceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Picture too large: 60000 x 60000 pixels"));
    }
    EXPECT_NO_THROW(picture.drawable());
    EXPECT_TRUE(picture.drawable().isNull());
}

class ScreenDepth : public ::testing::Test {
protected:
    void TearDown() override { platform::setScreenDepth(24); }
};

double meanChannelDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(ScreenDepth, EightBitScreenQuantisesColourFilesToAnOptimalPalette) {
    const QByteArray bytes = readCorpusFile("libjpeg-turbo/testorig.jpg");
    const QImage fullColour = jpegPicture(bytes).drawable();

    platform::setScreenDepth(8);
    const Picture picture = jpegPicture(bytes);
    const QImage& raster = picture.raster();
    ASSERT_EQ(raster.format(), QImage::Format_Indexed8);
    EXPECT_LE(raster.colorCount(), 236);
    // The one-pass quantiser would give a colour cube with a handful of red
    // levels; the two-pass optimal palette follows the picture's own colours.
    QSet<int> reds;
    for (QRgb c : raster.colorTable())
        reds.insert(qRed(c));
    EXPECT_GT(reds.size(), 32);
    // The drawn copy is in 32-bit form and shows the same picture.
    EXPECT_EQ(picture.drawable().format(), QImage::Format_RGB32);
    EXPECT_TRUE(samePixels(picture.drawable(), raster));
    EXPECT_LT(meanChannelDifference(picture.drawable(), fullColour), 8.0);
}

TEST_F(ScreenDepth, OnlyEightBitsOrFewerSelectThePalette) {
    const QByteArray bytes = readCorpusFile("libjpeg-turbo/testorig.jpg");
    const struct {
        int depth;
        QImage::Format raster;
    } cases[] = {{4, QImage::Format_Indexed8},
                 {8, QImage::Format_Indexed8},
                 {16, QImage::Format_RGB32},
                 {32, QImage::Format_RGB32}};
    for (const auto& c : cases) {
        platform::setScreenDepth(c.depth);
        EXPECT_EQ(jpegPicture(bytes).raster().format(), c.raster) << "depth " << c.depth;
    }
}

// A CMYK JPEG of one flat colour, as libjpeg writes it.
QByteArray cmykJpeg(const uchar cmyk[4], bool adobeMarker) {
    testsupport::JpegSettings settings;
    settings.width = settings.height = 16;
    settings.quality = 95;
    settings.cmyk = true;
    settings.adobeMarker = adobeMarker;
    return testsupport::encodeJpeg(settings, [cmyk](int, unsigned char* row) {
        for (int x = 0; x < 16; ++x)
            std::copy(cmyk, cmyk + 4, row + 4 * x);
    });
}

TEST_F(ScreenDepth, CmykFilesDisplayInTheirColours) {
    // Red: no cyan, full magenta and yellow, no black. Files with the Adobe
    // marker hold inverted values, as Adobe's programs write them.
    const uchar ink[4] = {0, 255, 255, 0};
    const uchar inverted[4] = {255, 0, 0, 255};
    const struct {
        const char* name;
        QByteArray bytes;
        int depth;
    } cases[] = {
        {"plain", cmykJpeg(ink, false), 24},
        {"Adobe", cmykJpeg(inverted, true), 24},
        // libjpeg's quantiser cannot take CMYK: such files stay in 32-bit colour.
        {"Adobe on an 8-bit screen", cmykJpeg(inverted, true), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setScreenDepth(c.depth);
        const Picture picture = jpegPicture(c.bytes);
        const QImage& drawn = picture.drawable();
        ASSERT_EQ(drawn.format(), QImage::Format_RGB32);
        const QRgb centre = drawn.pixel(8, 8);
        EXPECT_GE(qRed(centre), 245);
        EXPECT_LE(qGreen(centre), 10);
        EXPECT_LE(qBlue(centre), 10);
    }
}

} // namespace
