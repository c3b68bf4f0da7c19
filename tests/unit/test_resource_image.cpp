// The program's own images read without Qt's image readers where they can be:
// the same image as Qt's bitmap reader gives, or Qt's reader itself.

#include "platform/graphics/resource_image.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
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
    // The same rows stored from the top down (a negative height).
    QFile eightFile(eightBits);
    ASSERT_TRUE(eightFile.open(QIODevice::ReadOnly));
    QByteArray flipped = eightFile.readAll();
    const auto at = qFromLittleEndian<quint32>(flipped.constData() + 10);
    const qint32 height = qFromLittleEndian<qint32>(flipped.constData() + 22);
    const qsizetype stride = (flipped.size() - at) / height;
    QByteArray rows;
    for (qint32 y = height - 1; y >= 0; --y)
        rows += flipped.mid(at + y * stride, stride);
    flipped.replace(at, rows.size(), rows);
    qToLittleEndian<qint32>(-height, flipped.data() + 22);
    const QString topDown = dir.filePath("top-down.bmp");
    QFile topDownFile(topDown);
    ASSERT_TRUE(topDownFile.open(QIODevice::WriteOnly));
    topDownFile.write(flipped);
    topDownFile.close();
    ASSERT_TRUE(asQtReadsIt(topDown) == asQtReadsIt(eightBits));
    const QString trueColour = dir.filePath("rgb.bmp");
    ASSERT_TRUE(glyph.convertToFormat(QImage::Format_RGB32).save(trueColour, "BMP"));

    for (const QString& path : {resource("ok.bmp"), resource("cancel.bmp"), resource("close.bmp"),
                                resource("tick.bmp"), eightBits, topDown, cut, trueColour}) {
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
