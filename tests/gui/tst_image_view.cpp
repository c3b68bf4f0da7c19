// The picture view: auto size, drawing unscaled from the top-left, letting what
// lies under it show through while empty, stretching with a kept raster,
// bringing to the front, and a JPEG picture that fails at its first drawing.

#include "corpus.h"
#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/controls/image_view.h"
#include "platform/graphics/picture.h"
#include "support/picture/picture_load.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <vector>

using platform::ImageView;
using platform::Picture;

namespace image_view_test {

const QRgb magenta = qRgb(255, 0, 255);
const QRgb green = qRgb(0, 160, 0);

Picture filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

// A picture whose every pixel differs from its neighbours: (x, y) -> rgb(x, y, 77).
Picture gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, 77));
    return Picture::fromImage(image);
}

// A parent that paints itself magenta, so that whatever a view leaves shows.
struct Backdrop : QWidget {
    Backdrop() {
        resize(200, 150);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(magenta));
        setPalette(p);
    }
    QRgb at(int x, int y) { return grab().toImage().pixel(x, y) | 0xff000000u; }
};

// Paint events that the watched widgets receive, with the region of each.
struct PaintLog : QObject {
    std::vector<std::pair<QObject*, QRegion>> paints;
    void watch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            paints.emplace_back(o, static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

// testorig.jpg cut inside its entropy-coded data and followed by a second frame
// header: the header loads; the first drawing fills the missing rows and then
// fails on the marker with JPEG error #(two SOF markers).
QByteArray jpegThatFailsWhenDrawn() {
    QFile file(testcorpus::folder() + "/libjpeg-turbo/testorig.jpg");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray sound = file.readAll();
    const qsizetype sof = sound.indexOf("\xff\xc0");
    const int length = (uchar(sound[sof + 2]) << 8) | uchar(sound[sof + 3]);
    return sound.left(sound.size() * 6 / 10) + sound.mid(sof, 2 + length);
}

// A view that says which raster its paint draws now, through the view's own
// protected call.
class InspectedView : public ImageView {
public:
    using ImageView::ImageView;
    QImage drawnRaster() { return rasterToDraw(picture().drawable()); }
};

} // namespace image_view_test

using namespace image_view_test;

class ImageViewTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { guitest::verifyCleanUp(); }

    void autoSizeTakesThePictureSizeKeepingLeftAndTop() {
        QWidget parent;
        ImageView view(&parent);
        view.setGeometry(8, 8, 800, 600);
        view.setAutoSize(true);
        view.setPicture(filled(640, 480, green));
        QCOMPARE(view.geometry(), QRect(8, 8, 640, 480));
        view.setPicture(Picture()); // no picture: the last size stays
        QCOMPARE(view.geometry(), QRect(8, 8, 640, 480));
        view.setAutoSize(false);
        view.setPicture(filled(30, 20, green));
        QCOMPARE(view.geometry(), QRect(8, 8, 640, 480));
        view.setAutoSize(true); // switching it on sizes to the picture held
        QCOMPARE(view.geometry(), QRect(8, 8, 30, 20));
    }

    void drawsUnscaledFromTheTopLeftAndLetsTheRestShowThrough() {
        Backdrop backdrop;
        auto* back = new ImageView(&backdrop);
        auto* front = new ImageView(&backdrop);
        back->setGeometry(10, 10, 100, 80);
        front->setGeometry(10, 10, 100, 80);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // Both empty: the backdrop shows.
        QCOMPARE(backdrop.at(15, 15), magenta);
        back->setPicture(filled(100, 80, green));
        QCOMPARE(backdrop.at(15, 15), green); // through the empty front view
        front->setPicture(gradient(60, 40));
        QCOMPARE(backdrop.at(10, 10), qRgb(0, 0, 77));
        QCOMPARE(backdrop.at(10 + 59, 10 + 39), qRgb(59, 39, 77));
        // Beside and below the smaller front picture, the one behind stays visible.
        QCOMPARE(backdrop.at(10 + 70, 10 + 20), green);
        QCOMPARE(backdrop.at(10 + 20, 10 + 50), green);
        QCOMPARE(backdrop.at(10 + 99, 10 + 79), green);
        QCOMPARE(backdrop.at(10 + 100, 10 + 80), magenta);
    }

    // A 32-bit bitmap whose headers give an alpha mask: its colour channels are
    // drawn as stored, opaque, in a plain view and in a stretched one (the
    // preview), over a backdrop that would show through any transparency.
    void alphaBitmapsAreDrawnOpaqueInTheirStoredColours() {
        QVERIFY2(testcorpus::missing().isEmpty(), qPrintable(testcorpus::missing()));
        const QString path = testcorpus::folder() + "/bmpsuite/q/rgba32-1.bmp";
        const QImage stored(path); // Qt's reading: ARGB32 with the channels as stored
        QCOMPARE(stored.format(), QImage::Format_ARGB32);
        int seeThrough = 0;
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x)
                seeThrough += qAlpha(stored.pixel(x, y)) < 255 ? 1 : 0;
        QVERIFY(seeThrough > 0);

        for (bool stretch : {false, true}) {
            Backdrop backdrop;
            backdrop.resize(stored.size() + QSize(20, 20));
            auto* view = new ImageView(&backdrop);
            view->setGeometry(QRect(QPoint(0, 0), stored.size()));
            view->setStretch(stretch);
            view->setPicture(testsupport::loadPicture(path));
            backdrop.show();
            QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
            const QImage shown = backdrop.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < stored.height(); ++y)
                for (int x = 0; x < stored.width(); ++x) {
                    const QRgb s = stored.pixel(x, y);
                    if (shown.pixel(x, y) != qRgb(qRed(s), qGreen(s), qBlue(s)))
                        QFAIL(qPrintable(QStringLiteral("stretch %1: pixel (%2, %3) is #%4, "
                                                        "stored #%5")
                                             .arg(stretch)
                                             .arg(x)
                                             .arg(y)
                                             .arg(shown.pixel(x, y), 8, 16, QLatin1Char('0'))
                                             .arg(s, 8, 16, QLatin1Char('0'))));
                }
        }
    }

    void stretchScalesToTheViewOnceAndCenterPlacesUnscaled() {
        Backdrop backdrop;
        auto* view = new InspectedView(&backdrop);
        view->setGeometry(0, 0, 100, 30);
        QImage halves(4, 2, QImage::Format_RGB32);
        halves.fill(Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                halves.setPixel(x, y, qRgb(0, 0, 255));
        view->setPicture(Picture::fromImage(halves));
        view->setStretch(true);
        view->setCenter(true); // no effect while stretching
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        QCOMPARE(backdrop.at(0, 0), qRgb(255, 0, 0));
        QCOMPARE(backdrop.at(49, 29), qRgb(255, 0, 0));
        QCOMPARE(backdrop.at(50, 0), qRgb(0, 0, 255));
        QCOMPARE(backdrop.at(99, 29), qRgb(0, 0, 255));
        QCOMPARE(backdrop.at(100, 0), magenta);
        // The scaled raster is made once and kept across repaints.
        const qint64 kept = view->drawnRaster().cacheKey();
        QCOMPARE(view->drawnRaster().size(), QSize(100, 30));
        view->repaint();
        backdrop.grab();
        QCOMPARE(view->drawnRaster().cacheKey(), kept);
        view->resize(120, 40);
        QCOMPARE(backdrop.at(119, 39), qRgb(0, 0, 255));
        QCOMPARE(view->drawnRaster().size(), QSize(120, 40));

        view->setStretch(false);
        view->setPicture(filled(10, 10, green));
        view->resize(30, 30);
        QCOMPARE(backdrop.at(10, 10), green);
        QCOMPARE(backdrop.at(19, 19), green);
        QCOMPARE(backdrop.at(9, 9), magenta);
        QCOMPARE(backdrop.at(20, 20), magenta);
    }

    void bringToFrontRepaintsOnlyItsRectangle() {
        Backdrop backdrop;
        auto* image1 = new ImageView(&backdrop);
        auto* image2 = new ImageView(&backdrop);
        image1->setGeometry(10, 10, 100, 80);
        image2->setGeometry(10, 10, 100, 80);
        image1->setAutoSize(true);
        image1->setPicture(filled(100, 80, green));
        image2->setPicture(gradient(60, 40)); // smaller, at the old size: image1 shows beside it
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        QCOMPARE(backdrop.at(15, 15), qRgb(5, 5, 77));
        PaintLog log;
        for (QWidget* w : {static_cast<QWidget*>(&backdrop), static_cast<QWidget*>(image1),
                           static_cast<QWidget*>(image2)})
            log.watch(w);

        image1->bringToFront();
        QTRY_VERIFY(!log.paints.empty());
        QTest::qWait(50);
        QCOMPARE(backdrop.children().last(), image1);
        QCOMPARE(log.paints.size(), size_t(1));
        QCOMPARE(log.paints[0].first, image1);
        QCOMPARE(log.paints[0].second, QRegion(image1->rect()));
        QCOMPARE(backdrop.at(15, 15), green);

        // Already the last: neither moved nor repainted.
        log.paints.clear();
        image1->bringToFront();
        QTest::qWait(100);
        QVERIFY(log.paints.empty());
        QCOMPARE(backdrop.children().last(), image1);
    }

    void jpegErrorAtTheFirstDrawingReachesTheErrorDisplay() {
        QVERIFY2(testcorpus::missing().isEmpty(), qPrintable(testcorpus::missing()));
        const QByteArray bytes = jpegThatFailsWhenDrawn();
        QVERIFY(!bytes.isEmpty());
        const Picture picture = testsupport::loadPictureBytes(bytes, QStringLiteral("jpg"));
        Backdrop backdrop;
        backdrop.resize(260, 180);
        auto* view = new ImageView(&backdrop);
        view->setAutoSize(true);
        view->setPicture(picture);
        QCOMPARE(view->size(), QSize(227, 149));

        guitest::ShownBox box;
        guitest::captureNextBox(box);
        backdrop.show();
        QTRY_VERIFY(guitest::modalHandled());
        QCOMPARE(box.title, QStringLiteral("Duomira"));
        QVERIFY2(box.text.startsWith(QStringLiteral("JPEG error #")) && box.text.endsWith(u'.'),
                 qPrintable(box.text));
        // Then the view paints, on screen, what the picture could decode.
        const QImage decoded = picture.drawable();
        QVERIFY(!decoded.isNull());
        auto onScreen = [&](int x, int y) {
            const QImage shot = backdrop.screen()->grabWindow(backdrop.winId()).toImage();
            return shot.pixel(x, y) | 0xff000000u;
        };
        QTRY_COMPARE(onScreen(5, 5), decoded.pixel(5, 5) | 0xff000000u);
        QCOMPARE(onScreen(226, 148), decoded.pixel(226, 148) | 0xff000000u);
        QCOMPARE(onScreen(230, 150), magenta);
    }
};

DUOMIRA_GUI_TEST_MAIN(ImageViewTest)
#include "tst_image_view.moc"
