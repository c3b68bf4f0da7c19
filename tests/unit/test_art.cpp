// The committed button glyphs and program icon, read back as Qt reads them.

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace {

QString resource(const char* name) {
    return QStringLiteral(__FILE__).section(u'/', 0, -4) + "/resources/" + name;
}

TEST(Art, GlyphsAreTwo18PixelImagesIn16ColoursOnOlive) {
    for (const char* name : {"ok.bmp", "cancel.bmp", "close.bmp", "tick.bmp"}) {
        SCOPED_TRACE(name);
        const QImage glyph(resource(name));
        ASSERT_FALSE(glyph.isNull());
        EXPECT_EQ(glyph.size(), QSize(36, 18));
        EXPECT_EQ(glyph.colorCount(), 16);
        EXPECT_EQ(glyph.color(3), qRgb(0x80, 0x80, 0x00));
        EXPECT_EQ(glyph.color(13), qRgb(0xff, 0x00, 0xff));
        EXPECT_EQ(glyph.pixel(0, 17), qRgb(0x80, 0x80, 0x00));
        // Each image draws something on the background.
        for (int image = 0; image < 2; ++image) {
            int drawn = 0;
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x)
                    drawn += glyph.pixel(image * 18 + x, y) != glyph.pixel(0, 17);
            EXPECT_GT(drawn, 20) << "image " << image;
        }
    }
}

TEST(Art, IconIsAnEyeOnATransparentBackground) {
    const QImage ico = QImage(resource("mainicon.ico")).convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(resource("mainicon.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ico.size(), QSize(32, 32));
    EXPECT_EQ(ico, png);
    EXPECT_EQ(qAlpha(ico.pixel(0, 31)), 0);
    EXPECT_EQ(qAlpha(ico.pixel(31, 0)), 0);
    EXPECT_EQ(ico.pixel(15, 12), qRgb(0, 0, 0));         // pupil
    EXPECT_EQ(ico.pixel(15, 7), qRgb(0, 0xff, 0xff));    // iris
    EXPECT_EQ(ico.pixel(4, 12), qRgb(0xff, 0xff, 0xff)); // eyeball
}

} // namespace
