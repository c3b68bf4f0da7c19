// The display area with two stacked picture views, as real widgets: bars and
// ranges from the views' sizes, arrow and trough steps, the position clamped
// when the extent shrinks, and the views moving together.

#include "gui_test.h"
#include "platform/controls/image_view.h"
#include "platform/controls/scroll_box.h"
#include "platform/forms/form.h"
#include "platform/graphics/picture.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

using platform::ImageView;
using platform::Picture;
using platform::ScrollBox;

namespace {

// Checks ScrollBox against live ImageView children: pictures set the views' sizes, these give an
// extent, and the extent decides the bars, their ranges and the position. A view placed at 8 adds
// 8 plus its size to the extent; the 817 x 617 box less a frame of 2 on each side leaves 813 x
// 613, and a bar takes 14 of that. A bar's maximum is the extent minus the visible size. Tests
// other than the layout one build an Area, wait until its window is exposed, then set pictures and
// read the bars and view positions.
Picture pictureOf(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return Picture::fromImage(image);
}

// The main window's display area: 817 x 617 at 8,56, two 800 x 600 views at 8,8.
struct Area {
    // Declared before the pointers because the box is built as its child; its destructor deletes
    // the box and, through it, both views.
    QWidget window;
    ScrollBox* box = new ScrollBox(&window);
    ImageView* image1 = new ImageView(box->contents());
    // Created after image1 and therefore stacked above it. Both are children of contents(), the
    // widget that scrolls, so they move together.
    ImageView* image2 = new ImageView(box->contents());

    Area() {
        window.resize(834, 683);
        box->setGeometry(8, 56, 817, 617);
        for (ImageView* v : {image1, image2}) {
            // While a view has no picture, auto size leaves these 800 x 600 alone, so an empty
            // view still holds the extent at 808 x 608.
            v->setGeometry(8, 8, 800, 600);
            v->setAutoSize(true);
        }
        window.show();
    }
    QScrollBar* h() const { return box->horizontalScrollBar(); }
    QScrollBar* v() const { return box->verticalScrollBar(); }
    // Where a view's top-left corner is on the box's visible area.
    QPoint onScreen(ImageView* view) const { return view->mapTo(box->viewport(), QPoint(0, 0)); }
};

} // namespace

class ScrollBoxTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { guitest::verifyCleanUp(); }

    void barsAndRangesFollowTheViews_data() {
        QTest::addColumn<QSize>("picture1");
        QTest::addColumn<QSize>("picture2");
        QTest::addColumn<bool>("hBar");
        QTest::addColumn<bool>("vBar");
        QTest::addColumn<QSize>("visible");
        QTest::addColumn<QPoint>("maximum");
        // The invalid QSize() stands for a view that gets no picture. The extent of 808 x 608 fits
        // into 813 x 613, so no bar appears.
        QTest::newRow("start-up") << QSize() << QSize() << false << false << QSize(813, 613)
                                  << QPoint(0, 0);
        QTest::newRow("640x480 in both") << QSize(640, 480) << QSize(640, 480) << false << false
                                         << QSize(813, 613) << QPoint(0, 0);
        QTest::newRow("640x480 in one, the other empty")
            << QSize(640, 480) << QSize() << false << false << QSize(813, 613) << QPoint(0, 0);
        // 8 + 806 = 814 exceeds 813 by one pixel and brings the horizontal bar. That leaves 613 -
        // 14 = 599 of height for 608, so the vertical bar follows; the ranges are 814 - 799 = 15
        // and 608 - 599 = 9.
        QTest::newRow("806x600 brings both bars")
            << QSize(806, 600) << QSize() << true << true << QSize(799, 599) << QPoint(15, 9);
        // The view behind sets the width: 1208 - 813 = 395. The taller view gives 8 + 480 = 488,
        // which fits into the remaining 599, so the vertical bar stays away.
        QTest::newRow("1200x300 behind 640x480") << QSize(1200, 300) << QSize(640, 480) << true
                                                 << false << QSize(813, 599) << QPoint(395, 0);
    }
    void barsAndRangesFollowTheViews() {
        QFETCH(QSize, picture1);
        QFETCH(QSize, picture2);
        QFETCH(bool, hBar);
        QFETCH(bool, vBar);
        QFETCH(QSize, visible);
        QFETCH(QPoint, maximum);
        Area area;
        QVERIFY(QTest::qWaitForWindowExposed(&area.window));
        if (picture1.isValid())
            area.image1->setPicture(pictureOf(picture1.width(), picture1.height()));
        if (picture2.isValid())
            area.image2->setPicture(pictureOf(picture2.width(), picture2.height()));
        QCOMPARE(area.box->frameWidth(), 2);
        QCOMPARE(area.h()->isVisible(), hBar);
        QCOMPARE(area.v()->isVisible(), vBar);
        QCOMPARE(area.box->viewport()->size(), visible);
        QCOMPARE(QPoint(area.h()->maximum(), area.v()->maximum()), maximum);
        // A trough step moves by exactly one visible area, which shrinks when the other bar
        // appears.
        QCOMPARE(area.h()->pageStep(), visible.width());
        QCOMPARE(area.v()->pageStep(), visible.height());
    }

    void arrowsTroughAndDraggingMoveBothViews() {
        Area area;
        QVERIFY(QTest::qWaitForWindowExposed(&area.window));
        area.image1->setPicture(pictureOf(2000, 1500));
        area.image2->setPicture(pictureOf(640, 480));
        area.h()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(area.h()->value(), 8);
        // One page is the visible height of 599, below the maximum of 1508 - 599 = 909, so the
        // step is not cut short.
        area.v()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(area.v()->value(), 599);
        // A view's place is 8 minus the position: 8 - 8 = 0 across and 8 - 599 = -591 down.
        QCOMPARE(area.onScreen(area.image1), QPoint(0, -591));
        QCOMPARE(area.onScreen(area.image2), QPoint(0, -591));
        // Dragging the thumb leaves the views still until it is released.
        area.h()->setSliderDown(true);
        area.h()->setSliderPosition(300);
        QCOMPARE(area.onScreen(area.image1).x(), 0);
        // Releasing the thumb turns the pending slider position into the value, and the views jump
        // to 8 - 300 = -292.
        area.h()->setSliderDown(false);
        QCOMPARE(area.onScreen(area.image1), QPoint(-292, -591));
        QCOMPARE(area.onScreen(area.image2), QPoint(-292, -591));
        // Bringing a view to the front keeps the position.
        area.image1->bringToFront();
        QCOMPARE(QPoint(area.h()->value(), area.v()->value()), QPoint(300, 599));
    }

    void shrinkingExtentClampsThePosition() {
        Area area;
        QVERIFY(QTest::qWaitForWindowExposed(&area.window));
        area.image1->setPicture(pictureOf(2000, 1500));
        area.image2->setPicture(pictureOf(640, 480));
        area.h()->setValue(area.h()->maximum());
        area.v()->setValue(area.v()->maximum());
        // The larger view gives an extent of 2008 x 1508; less the visible 799 x 599, that is 1209
        // and 909.
        QCOMPARE(QPoint(area.h()->value(), area.v()->value()), QPoint(1209, 909));
        // A smaller picture into the same slot: the other view is smaller still.
        area.image1->setPicture(pictureOf(1000, 700));
        // The extent is now 1008 x 708, so the ranges end at 209 and 109 and the old position is
        // pulled back to there.
        QCOMPARE(QPoint(area.h()->maximum(), area.v()->maximum()), QPoint(209, 109));
        QCOMPARE(QPoint(area.h()->value(), area.v()->value()), QPoint(209, 109));
        QCOMPARE(area.onScreen(area.image2), QPoint(8 - 209, 8 - 109));
        area.image1->setPicture(pictureOf(300, 200));
        // The larger view is now image2, with an extent of 648 x 488. Both bars go, and the views
        // must return to their unscrolled place.
        QVERIFY(!area.h()->isVisible());
        QVERIFY(!area.v()->isVisible());
        QCOMPARE(area.onScreen(area.image1), QPoint(8, 8));
    }

    // The scroll bars bring a position back into the range that the new extent gives.
    void positionIsClampedToTheNewEnd_data() {
        QTest::addColumn<QSize>("picture1");
        QTest::addColumn<QSize>("picture2");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("expected");
        // Both ends of the 3000 x 2000 extent: 3008 - 799 = 2209 and 2008 - 599 = 1409. Setting a
        // picture of the same size again must not move the position.
        QTest::newRow("at the end: stays")
            << QSize(3000, 2000) << QSize() << QPoint(2209, 1409) << QPoint(2209, 1409);
        QTest::newRow("shrunk: back to the new end")
            << QSize(1000, 700) << QSize() << QPoint(2209, 1409) << QPoint(209, 109);
        QTest::newRow("bars gone")
            << QSize(640, 480) << QSize(640, 480) << QPoint(500, 300) << QPoint(0, 0);
        // The bar itself raises -5 to 0 in setValue; the later picture must leave that 0 and the
        // valid 100 as they are.
        QTest::newRow("before the start")
            << QSize(3000, 2000) << QSize() << QPoint(-5, 100) << QPoint(0, 100);
    }
    void positionIsClampedToTheNewEnd() {
        QFETCH(QSize, picture1);
        QFETCH(QSize, picture2);
        QFETCH(QPoint, position);
        QFETCH(QPoint, expected);
        Area area;
        QVERIFY(QTest::qWaitForWindowExposed(&area.window));
        // Scrolled to position over the largest extent first.
        area.image1->setPicture(pictureOf(3000, 2000));
        area.h()->setValue(position.x());
        area.v()->setValue(position.y());
        // Needs no validity check, as every row gives a first picture; the second may be absent.
        area.image1->setPicture(pictureOf(picture1.width(), picture1.height()));
        if (picture2.isValid())
            area.image2->setPicture(pictureOf(picture2.width(), picture2.height()));
        QCOMPARE(QPoint(area.h()->value(), area.v()->value()), expected);
    }

    void resizingTheBoxOrHidingAViewRecomputes() {
        Area area;
        QVERIFY(QTest::qWaitForWindowExposed(&area.window));
        area.box->resize(600, 617);
        // 808 > 596 brings the horizontal bar; 608 > 599 then the vertical one.
        QVERIFY(area.h()->isVisible());
        QVERIFY(area.v()->isVisible());
        // The inner width is 600 - 4 = 596, and the vertical bar takes 14 of it, which leaves a
        // range of 226.
        QCOMPARE(area.h()->maximum(), 808 - (596 - 14));
        area.image1->setPicture(pictureOf(1000, 1000));
        // A hidden view drops out of the extent. Without its 1008 x 1008 only the empty image2
        // counts, and the extent is 808 x 608 again.
        area.image1->hide();
        QCOMPARE(area.v()->isVisible(), true); // the horizontal bar leaves 599 < 608
        // Both bars on: the scrolled contents span the extent.
        QCOMPARE(area.box->contents()->size(), QSize(808, 608));
        // Back at 813 x 613 inside, 808 x 608 fits. Both bars must go, although each one's
        // presence alone would make the other necessary or nearly so.
        area.box->resize(817, 617);
        QVERIFY(!area.h()->isVisible());
        QVERIFY(!area.v()->isVisible());
    }

    // Loads the same arrangement from a layout file, to show that views nested in a ScrollBox
    // element become children of contents() and count towards the extent.
    void layoutPutsItsViewsIntoTheBox() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("area.ui"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QWidget" name="Area">
  <property name="geometry"><rect><x>0</x><y>0</y><width>834</width><height>683</height></rect></property>
  <widget class="ScrollBox" name="ScrollBox1">
   <property name="geometry"><rect><x>8</x><y>56</y><width>817</width><height>617</height></rect></property>
   <widget class="ImageView" name="Image1">
    <property name="geometry"><rect><x>8</x><y>8</y><width>800</width><height>600</height></rect></property>
    <property name="autoSize"><bool>true</bool></property>
   </widget>
   <widget class="ImageView" name="Image2">
    <property name="geometry"><rect><x>8</x><y>8</y><width>806</width><height>600</height></rect></property>
   </widget>
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>ScrollBox</class><extends>QWidget</extends></customwidget>
  <customwidget><class>ImageView</class><extends>QWidget</extends></customwidget>
 </customwidgets>
</ui>
)");
        // Closing flushes the text to disk before loadLayout opens the file by its path.
        file.close();
        // A local form that loads the layout while it is constructed and makes control() public,
        // so that the test can look up widgets by name.
        struct AreaForm : platform::Form {
            explicit AreaForm(const QString& layout) { loadLayout(layout); }
            using Form::control;
        } form(path);
        auto* box = form.control<ScrollBox>("ScrollBox1");
        auto* image1 = form.control<ImageView>("Image1");
        auto* image2 = form.control<ImageView>("Image2");
        QCOMPARE(image1->parentWidget(), box->contents());
        QCOMPARE(image2->parentWidget(), box->contents());
        QVERIFY(image1->autoSize());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(box->horizontalScrollBar()->isVisible());
        QVERIFY(box->verticalScrollBar()->isVisible());
        // The union of both views: Image2 gives the width, 8 + 806 = 814, and either one the
        // height, 8 + 600 = 608. That width is one pixel over 813, which is why both bars show.
        QCOMPARE(box->contents()->size(), QSize(814, 608));
    }
};

DUOMIRA_GUI_TEST_MAIN(ScrollBoxTest)
#include "tst_scroll_box.moc"
