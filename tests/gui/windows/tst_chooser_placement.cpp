// The chooser on a screen of 800 x 600, smaller than its designed place
// allows for: it opens wholly inside the screen, moved from its designed
// corner, or from wherever the user left it, the least distance that fits.

#include "Picdlg/picdlg.h"
#include "device_pixels.h"
#include "gui_test.h"
#include "platform/controls/bitbtn.h"
#include "platform/filectrls/drive_combo_box.h"

#include <QScreen>

namespace {
// Set before the application object exists.
const bool small = (guitest::prepareSmallScreen(), true);

const QRect screenArea(0, 0, 800, 600);

bool shownActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Where the user sees a control: its rectangle on the screen.
QRect onScreen(const QWidget* w) {
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}
} // namespace

class ChooserPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(small);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), screenArea);
    }
    void cleanup() { guitest::verifyCleanUp(); }

    void designedCornerMovedUpToFit() {
        TPicturedialog d;
        QVERIFY(shownActive(&d));
        // The offscreen platform frames a window with 2 pixels on each side.
        QCOMPARE(d.frameGeometry().size(), QSize(428, 338));
        // 195, 285 would end at 623 below a screen of 600: moved up by 23, not sideways.
        QCOMPARE(d.frameGeometry().topLeft(), QPoint(195, 262));
        for (QWidget* control : {static_cast<QWidget*>(d.BitBtn1), static_cast<QWidget*>(d.BitBtn2),
                                 static_cast<QWidget*>(d.DriveComboBox1)})
            QVERIFY2(screenArea.contains(onScreen(control)), qPrintable(control->objectName()));
    }

    void lastPlaceKeptInside_data() {
        QTest::addColumn<QPoint>("leftAt");
        QTest::addColumn<QPoint>("opensAt");
        QTest::newRow("inside: where it was left") << QPoint(300, 200) << QPoint(300, 200);
        QTest::newRow("over the right and bottom edges") << QPoint(500, 400) << QPoint(372, 262);
        QTest::newRow("over the right edge only") << QPoint(600, 100) << QPoint(372, 100);
        QTest::newRow("over the left and top edges") << QPoint(-40, -30) << QPoint(0, 0);
        QTest::newRow("off the screen") << QPoint(2000, -1500) << QPoint(372, 0);
    }

    void lastPlaceKeptInside() {
        QFETCH(QPoint, leftAt);
        QFETCH(QPoint, opensAt);
        TPicturedialog d;
        QVERIFY(shownActive(&d));
        d.hide();
        d.move(leftAt); // the frame's corner, as the user leaves it
        QVERIFY(shownActive(&d));
        QCOMPARE(d.frameGeometry().topLeft(), opensAt);
        QVERIFY(screenArea.contains(d.frameGeometry()));
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserPlacementTest)
#include "tst_chooser_placement.moc"
