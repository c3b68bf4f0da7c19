// At a device pixel ratio of 2, glyphs and pictures keep their layout sizes and
// so cover twice as many device pixels each way.

#include "gui_test.h"
#include "platform/bitbtn.h"
#include "platform/graphics/picture.h"
#include "platform/image_view.h"

#include <QTemporaryDir>

namespace {

// Set before the application object exists.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

QImage shotOf(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class DevicePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(scaled);
        QWidget probe;
        QCOMPARE(probe.devicePixelRatioF(), 2.0);
    }

    void glyphCoversTwiceTheDevicePixels() {
        QTemporaryDir dir;
        QImage glyph(36, 18, QImage::Format_RGB32);
        glyph.fill(qRgb(128, 128, 0));
        for (int y = 0; y < 17; ++y)
            glyph.setPixel(1, y, qRgb(255, 0, 0));
        const QString path = dir.filePath(QStringLiteral("g.bmp"));
        QVERIFY(glyph.save(path));
        QWidget window;
        auto* b = new platform::BitBtn(&window);
        b->setGeometry(0, 0, 89, 33);
        b->setGlyph(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = shotOf(b);
        QCOMPARE(shot.size(), QSize(178, 66));
        const int left = (89 - 18) / 2; // no caption: the glyph alone is centred
        const int top = (33 - 18) / 2;
        for (int dx : {0, 1})
            QCOMPARE(shot.pixel(2 * (left + 1) + dx, 2 * (top + 8)), qRgb(255, 0, 0));
        QVERIFY(shot.pixel(2 * (left + 1) - 1, 2 * (top + 8)) != qRgb(255, 0, 0));
        QVERIFY(shot.pixel(2 * (left + 2), 2 * (top + 8)) != qRgb(255, 0, 0));
    }

    void pictureCoversTwiceTheDevicePixels() {
        QImage image(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 6, 77));
        QWidget window;
        window.resize(100, 80);
        auto* view = new platform::ImageView(&window);
        view->setAutoSize(true);
        view->setPicture(platform::Picture::fromImage(image));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(view->size(), QSize(60, 40));
        const QImage shot = shotOf(view);
        QCOMPARE(shot.size(), QSize(120, 80));
        for (const QPoint p : {QPoint(0, 0), QPoint(13, 7), QPoint(59, 39)})
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 1)})
                QCOMPARE(shot.pixel(2 * p + d), image.pixel(p));
    }
};

DUOMIRA_GUI_TEST_MAIN(DevicePixelsTest)
#include "tst_device_pixels.moc"
