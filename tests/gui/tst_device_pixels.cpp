// On screens of device pixel ratio 2 and 1.5, glyphs keep their layout sizes
// and so cover more device pixels, while pictures show one picture pixel per
// device pixel: their views take the picture's size over the ratio.

#include "device_pixels.h"
#include "gui_test.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/graphics/picture.h"

#include <QTemporaryDir>

namespace {

// Set before the application object exists.
const bool scaled = (guitest::prepareScaledScreens(), true);

// The grab comes back at the widget's device pixel ratio, so the image is measured in device
// pixels and a 89 x 33 button at ratio 2 gives 178 x 66. RGB32 makes the pixels opaque, so that
// they compare equal to qRgb() values.
QImage shotOf(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window is moved before it is shown, so that it first appears on the wanted screen and takes
// that screen's ratio. A false result means it was not exposed in time, so callers check it before
// they measure anything.
bool showOn(QWidget& window, int screenX) {
    window.move(screenX + 20, 20);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

class DevicePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(scaled); }
    void cleanup() { guitest::verifyCleanUp(); }

    // The glyph file is 36 wide, yet the button is expected to centre only 18 of that. With left =
    // 35 and top = 7, the red column 1 falls on layout x 36, which is device columns 72 and 73.
    // Columns 71 and 74 must not be red, so the line is exactly two device pixels wide.
    void glyphCoversTwiceTheDevicePixels() {
        QTemporaryDir dir;
        QImage glyph(36, 18, QImage::Format_RGB32);
        glyph.fill(qRgb(128, 128, 0));
        // The red line stops short of the bottom row. The samples are taken at glyph row 8, well
        // inside it, so they touch neither end.
        for (int y = 0; y < 17; ++y)
            glyph.setPixel(1, y, qRgb(255, 0, 0));
        const QString path = dir.filePath(QStringLiteral("g.bmp"));
        QVERIFY(glyph.save(path));
        QWidget window;
        auto* b = new platform::BitBtn(&window);
        b->setGeometry(0, 0, 89, 33);
        b->setGlyph(path);
        QVERIFY(showOn(window, guitest::ratio2ScreenX));
        QCOMPARE(b->devicePixelRatioF(), 2.0);
        const QImage shot = shotOf(b);
        QCOMPARE(shot.size(), QSize(178, 66));
        const int left = (89 - 18) / 2; // no caption: the glyph alone is centred
        const int top = (33 - 18) / 2;
        for (int dx : {0, 1})
            QCOMPARE(shot.pixel(2 * (left + 1) + dx, 2 * (top + 8)), qRgb(255, 0, 0));
        QVERIFY(shot.pixel(2 * (left + 1) - 1, 2 * (top + 8)) != qRgb(255, 0, 0));
        QVERIFY(shot.pixel(2 * (left + 2), 2 * (top + 8)) != qRgb(255, 0, 0));
    }

    // Each row starts on the other screen and moves there, so the view must
    // also follow a change of ratio.
    void pictureShowsOnePicturePixelPerDevicePixel_data() {
        QTest::addColumn<int>("screenX");
        QTest::addColumn<int>("otherScreenX");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("layoutSize");
        const int r2 = guitest::ratio2ScreenX, r15 = guitest::ratio15ScreenX;
        // 61 x 41 device pixels: 30.5 x 20.5 and 40.67 x 27.33 rounded up.
        QTest::newRow("ratio 2") << r2 << r15 << 2.0 << QPoint(0, 0) << QSize(31, 21);
        QTest::newRow("ratio 1.5") << r15 << r2 << 1.5 << QPoint(0, 0) << QSize(41, 28);
        // The offset (3, 5) times 1.5 is (4.5, 7.5), so the view's corner falls between device
        // pixels. The layout size must stay the same as at the origin.
        QTest::newRow("ratio 1.5, at half a device pixel")
            << r15 << r2 << 1.5 << QPoint(3, 5) << QSize(41, 28);
    }

    // The view sizes itself on the first screen and must do so again after the move. Without that,
    // the 31 x 21 of ratio 2 would remain where ratio 1.5 needs 41 x 28.
    void pictureShowsOnePicturePixelPerDevicePixel() {
        QFETCH(int, screenX);
        QFETCH(int, otherScreenX);
        QFETCH(qreal, ratio);
        QFETCH(QPoint, position);
        QFETCH(QSize, layoutSize);
        const QImage image = guitest::distinctPixels(61, 41);
        QWidget window;
        window.resize(100, 80);
        auto* view = new platform::ImageView(&window);
        view->move(position);
        view->setAutoSize(true);
        view->setPicture(platform::Picture::fromImage(image));
        QVERIFY(showOn(window, otherScreenX));
        window.move(screenX + 20, 20);
        // The new ratio arrives through window events after the move, so it is polled for rather
        // than read once. The size is compared only after that.
        QTRY_COMPARE(view->devicePixelRatioF(), ratio);
        QCOMPARE(view->size(), layoutSize);
        QCOMPARE(guitest::shownOneToOne(guitest::deviceShot(view), image, {}), image.rect());
        // The same picture is looked for in a shot of the whole window, where it begins at the
        // view's position in device pixels. This catches a shift that a shot of the view alone
        // cannot show.
        QCOMPARE(
            guitest::shownOneToOne(guitest::deviceShot(&window), image, QPointF(position) * ratio),
            image.rect());
    }

    // A stretched view ignores the one-to-one rule: its box of 100 x 30 covers 150 x 45 device
    // pixels, so each of the 4 x 2 picture pixels takes 37.5 x 22.5 of them. Device pixel (36, 21)
    // is still in the first picture pixel, while (40, 23) is already in the second column and
    // second row.
    void previewStaysStretchedToItsBox() {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(3, 1, qRgb(0, 255, 0));
        QWidget window;
        window.resize(120, 60);
        auto* view = new platform::ImageView(&window);
        view->setGeometry(0, 0, 100, 30);
        view->setStretch(true);
        view->setPicture(platform::Picture::fromImage(image));
        QVERIFY(showOn(window, guitest::ratio15ScreenX));
        const QImage shot = guitest::deviceShot(view);
        QCOMPARE(shot.size(), QSize(150, 45));
        QCOMPARE(shot.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(36, 21), qRgb(255, 0, 0)); // a quarter across, half down
        QCOMPARE(shot.pixel(40, 23), qRgb(0, 0, 255));
        QCOMPARE(shot.pixel(149, 44), qRgb(0, 255, 0));
    }
};

DUOMIRA_GUI_TEST_MAIN(DevicePixelsTest)
#include "tst_device_pixels.moc"
