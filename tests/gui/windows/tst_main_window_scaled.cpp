// On screens of twice and one and a half times the density, the main window
// keeps its layout and covers more device pixels, while a picture larger than
// the scroll box shows one picture pixel per device pixel and scrolls as far as
// its last pixel; the chooser's frame lands on the device pixel of its corner.

#include "Picdlg/picdlg.h"
#include "device_pixels.h"
#include "gui_test.h"
#include "main_window/form1.h"
#include "platform/controls/image_view.h"
#include "platform/controls/screen_centre.h"
#include "platform/controls/scroll_box.h"
#include "platform/graphics/picture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <qpa/qplatformwindow.h>

namespace {
// Set before the application object exists.
const bool scaled = (guitest::prepareScaledScreens(), true);

// The outer corner of the window's frame in the device pixels of the window system.
QPoint deviceFrameCorner(const QWidget* w) {
    const QPlatformWindow* native = w->windowHandle()->handle();
    const QMargins frame = native->frameMargins();
    return native->geometry().topLeft() - QPoint(frame.left(), frame.top());
}
} // namespace

class ScaledMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(scaled); }
    void cleanup() { guitest::verifyCleanUp(); }

    void windowKeepsItsLayoutAndPicturesTheirPixels_data() {
        QTest::addColumn<int>("screenX");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("windowPixels");
        QTest::addColumn<QSize>("viewSize");
        // 1701 x 1301 picture pixels over the ratio, rounded up.
        QTest::newRow("ratio 2") << guitest::ratio2ScreenX << 2.0 << QSize(1668, 1366)
                                 << QSize(851, 651);
        QTest::newRow("ratio 1.5")
            << guitest::ratio15ScreenX << 1.5 << QSize(1251, 1025) << QSize(1134, 868);
    }

    void windowKeepsItsLayoutAndPicturesTheirPixels() {
        QFETCH(int, screenX);
        QFETCH(qreal, ratio);
        QFETCH(QSize, windowPixels);
        QFETCH(QSize, viewSize);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(screenX + 10, 10);
        QTRY_COMPARE(form.devicePixelRatioF(), ratio);
        QCOMPARE(form.size(), QSize(834, 683));
        QCOMPARE(form.grab().size(), windowPixels);
        QCOMPARE(form.Button1->geometry(), QRect(10, 6, 54, 33));
        QCOMPARE(form.Button1->grab().size(), (QSizeF(54, 33) * ratio).toSize());
        QCOMPARE(form.Edit1->font().pixelSize(), 13); // in layout pixels, drawn larger

        const QImage picture = guitest::distinctPixels(1701, 1301);
        form.Image1->setPicture(platform::Picture::fromImage(picture));
        QCOMPARE(form.Image1->size(), viewSize);
        auto* box = form.findChild<platform::ScrollBox*>(QStringLiteral("ScrollBox1"));
        QVERIFY(box);
        // Both bars on: the scrolled contents span the extent.
        QCOMPARE(box->contents()->size(), viewSize + QSize(8, 8));
        QWidget* viewport = box->viewport();
        for (QScrollBar* bar : {box->horizontalScrollBar(), box->verticalScrollBar()})
            bar->setValue(bar->maximum());
        const QPointF origin = QPointF(form.Image1->mapTo(viewport, QPoint(0, 0))) * ratio;
        const QRect shown = guitest::shownOneToOne(guitest::deviceShot(viewport), picture, origin);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.bottomRight(), QPoint(1700, 1300));
    }

    void chooserFrameOnTheDevicePixelOfItsCorner() {
        TPicturedialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.devicePixelRatioF(), 2.0);
        // Its designed corner, 195, 285 in layout pixels.
        QCOMPARE(deviceFrameCorner(&d), QPoint(390, 570));
        // At 1.5 a layout pixel is no whole number of device pixels, nor is the
        // frame in layout pixels: 195, 285 from the screen's corner is 292.5,
        // 427.5 device pixels, rounded as the screen rounds a point. That
        // screen's corner is 1280, 0 in layout and in device pixels alike.
        const QPoint screenCorner(guitest::ratio15ScreenX, 0);
        platform::placeFrameCorner(&d, screenCorner + QPoint(195, 285));
        QTRY_COMPARE(d.devicePixelRatioF(), 1.5);
        QCOMPARE(deviceFrameCorner(&d), screenCorner + QPoint(293, 428));
    }
};

DUOMIRA_GUI_TEST_MAIN(ScaledMainWindowTest)
#include "tst_main_window_scaled.moc"
