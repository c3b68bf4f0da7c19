// The committed button glyphs and program icons, read back as Qt reads them.

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString resource(const QString& name) {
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

// Points of the icon on its 32 x 32 grid, away from every edge of the drawing,
// and the colour each must have at every size.
struct IconPoint {
    double x, y;
    QRgb argb;
};
constexpr IconPoint kIconPoints[] = {
    {16.5, 13.5, 0xff000000}, // pupil
    {15.5, 7.5, 0xff00ffff},  // iris
    {4.5, 12.5, 0xffffffff},  // eyeball
    {0.5, 31.5, 0},           // outside the eye
    {31.5, 0.5, 0},           {15.5, 27.5, 0},
};
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QRgb pixelAt(const QImage& icon, const IconPoint& p) {
    const QRgb c = icon.pixel(int(p.x * icon.width() / 32), int(p.y * icon.height() / 32));
    return qAlpha(c) == 0 ? 0 : c;
}

// Each channel within tolerance, for anti-aliased drawing.
bool close(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

QImage renderSvg(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

TEST(Art, IconIsTheSameEyeAtEverySizeAndAsSvg) {
    const QImage ico = QImage(resource("mainicon.ico")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ico.size(), QSize(32, 32));
    EXPECT_EQ(ico, QImage(resource("icons/duomira-32.png")).convertToFormat(QImage::Format_ARGB32));
    QSvgRenderer svg(resource("icons/duomira.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), QSize(32, 32));

    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage png = QImage(resource("icons/duomira-" + QByteArray::number(size) + ".png"))
                               .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(size, size));
        const QImage drawn = renderSvg(svg, size);
        for (const IconPoint& p : kIconPoints) {
            EXPECT_EQ(pixelAt(png, p), p.argb) << p.x << ", " << p.y;
            EXPECT_TRUE(close(pixelAt(drawn, p), p.argb, 8)) << "svg " << p.x << ", " << p.y;
        }
    }

    // The outline too: at the largest size, the SVG covers what the PNG covers,
    // but for the anti-aliased rim.
    const QImage png =
        QImage(resource("icons/duomira-256.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = renderSvg(svg, 256);
    int differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            differing += !close(png.pixel(x, y), drawn.pixel(x, y), 96);
    EXPECT_LT(differing, 256 * 256 / 100);
}

} // namespace
