// The program's own images read without Qt's image readers where they can be:
// the same image as Qt's bitmap reader gives, or Qt's reader itself.

#include "platform/graphics/resource_image.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString resource(const QString& name) {
    return QStringLiteral(__FILE__).section(u'/', 0, -4) + "/resources/" + name;
}

QImage asQtReadsIt(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

TEST(ResourceImage, BitmapsAreTheImagesQtsBitmapReaderGives) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage glyph = asQtReadsIt(resource("close.bmp"));
    ASSERT_EQ(glyph.format(), QImage::Format_Indexed8);
    // 8 bits a pixel with a palette of 16 (Qt writes an indexed image so).
    const QString eightBits = dir.filePath("eight.bmp");
    ASSERT_TRUE(glyph.save(eightBits, "BMP"));
    // The pixel rows cut short, and a bitmap of 24 bits a pixel: Qt's reader
    // decides those.
    QFile whole(resource("ok.bmp"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath("cut.bmp");
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(whole.readAll().chopped(100));
    cutFile.close();
    const QString trueColour = dir.filePath("rgb.bmp");
    ASSERT_TRUE(glyph.convertToFormat(QImage::Format_RGB32).save(trueColour, "BMP"));

    for (const QString& path : {resource("ok.bmp"), resource("cancel.bmp"), resource("close.bmp"),
                                resource("tick.bmp"), eightBits, cut, trueColour}) {
        SCOPED_TRACE(path.toStdString());
        const QImage expected = asQtReadsIt(path);
        const QImage read = platform::readResourceImage(path);
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read.colorTable(), expected.colorTable());
        EXPECT_EQ(read.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), expected.dotsPerMeterY());
        EXPECT_TRUE(read == expected);
    }
}

} // namespace
