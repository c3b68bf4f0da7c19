// On a screen at twice the density the main window keeps its layout and covers
// twice the device pixels each way.

#include "gui_test.h"
#include "main_window/form1.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Set before the application object exists.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");
} // namespace

class ScaledMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowDoublesInDevicePixels() {
        QVERIFY(scaled);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatioF(), 2.0);
        QCOMPARE(form.size(), QSize(834, 683));
        QCOMPARE(form.grab().size(), QSize(1668, 1366));
        QCOMPARE(form.Button1->geometry(), QRect(10, 6, 54, 33));
        QCOMPARE(form.Button1->grab().size(), QSize(108, 66));
        QCOMPARE(form.Edit1->font().pixelSize(), 13); // in layout pixels, drawn at 26
    }
};

DUOMIRA_GUI_TEST_MAIN(ScaledMainWindowTest)
#include "tst_main_window_scaled.moc"
