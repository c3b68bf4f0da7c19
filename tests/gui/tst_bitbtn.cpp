// The bitmap button: what each kind brings, the glyph's transparency, its
// disabled image and its place beside the caption, the modal result given to
// the window before any handler runs, and the close kind.

#include "gui_test.h"
#include "platform/base/button_role.h"
#include "platform/base/errors.h"
#include "platform/controls/bitbtn.h"
#include "platform/forms/form.h"
#include "platform/forms/widget_factory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using platform::BitBtn;

namespace bitbtn_test {

// qRgb sets alpha to 255, as pixel() reports for an RGB32 image, so whole values can be compared.
const QRgb olive = qRgb(128, 128, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);

// Two 18 x 18 images on olive, each with a line one pixel in from its left and
// right edges (red in the normal image, blue in the disabled one); the bottom
// row stays olive, so the bottom-left pixel gives the transparent colour.
QString writeGlyph(const QTemporaryDir& dir) {
    QImage image(36, 18, QImage::Format_RGB32);
    image.fill(olive);
    for (int y = 0; y < 17; ++y)
        for (int x : {1, 16}) {
            image.setPixel(x, y, red);
            // The right half starts at column 18, so its lines lie at columns 19 and 34.
            image.setPixel(18 + x, y, blue);
        }
    QString path = dir.filePath(QStringLiteral("glyph.bmp"));
    image.save(path);
    return path;
}

// A form whose layout holds one bitmap button of the kind given.
class ProbeForm : public platform::Form {
public:
    explicit ProbeForm(const char* kind) {
        // The folder and the layout file in it are deleted when the constructor returns; the form
        // lives on without them.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("probe.ui"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral(R"(<ui version="4.0"><widget class="QWidget" name="Probe">
 <property name="geometry"><rect><x>0</x><y>0</y><width>200</width><height>100</height></rect></property>
 <widget class="BitBtn" name="Button1">
  <property name="geometry"><rect><x>10</x><y>10</y><width>89</width><height>33</height></rect></property>
  <property name="kind"><enum>platform::BitBtn::%1</enum></property></widget>
</widget></ui>)")
                       .arg(QLatin1String(kind))
                       .toUtf8());
        // Flushes the text to disk before loadLayout opens the file by its path.
        file.close();
        loadLayout(path);
        button = control<BitBtn>("Button1");
    }
    BitBtn* button;
};

} // namespace bitbtn_test

using namespace bitbtn_test;

// QtTest runs the private slots as tests; the one ending in _data supplies the rows for its
// namesake.
class BitBtnTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and data row, when that function's local forms and windows are
    // already destroyed.
    void cleanup() { guitest::verifyCleanUp(); }

    void kindsBringCaptionGlyphRoleAndResult_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<int>("modalResult");
        QTest::newRow("ok") << "bkOK"
                            << "OK" << true << false << 1;
        QTest::newRow("cancel") << "bkCancel"
                                << "Cancel" << false << true << 2;
        // Close carries neither role and result 0: it ends a modal form by closing the window, not
        // by a result of its own.
        QTest::newRow("close") << "bkClose"
                               << "&Close" << false << false << 0;
    }
    void kindsBringCaptionGlyphRoleAndResult() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(int, modalResult);
        QWidget parent;
        QWidget* w = platform::createPlatformWidget(QStringLiteral("BitBtn"), &parent);
        auto* b = qobject_cast<BitBtn*>(w);
        QVERIFY(b);
        // The kind goes in by its enumerator's name through the meta-object; setProperty returns
        // false for a name it cannot convert.
        QVERIFY(b->setProperty("kind", kind));
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->isDefault(), isDefault);
        // Qt's own default flag and the platform's role are separate answers, and they must agree.
        QCOMPARE(platform::buttonRole(*b) == platform::ButtonRole::Default, isDefault);
        QCOMPARE(platform::buttonRole(*b) == platform::ButtonRole::Cancel, isCancel);
        QCOMPARE(b->modalResult(), modalResult);
        QCOMPARE(b->glyphImage().size(), QSize(18, 18));
    }

    void unknownKindOrGlyphFailsTheLayout() {
        BitBtn b;
        QVERIFY_THROWS_EXCEPTION(platform::LayoutError, b.setKind(BitBtn::Kind(-1)));
        QVERIFY_THROWS_EXCEPTION(platform::LayoutError, b.setGlyph(QStringLiteral(":/none.bmp")));
    }

    void glyphIsTransparentCentredWithTheCaptionAndGreyedWhenDisabled() {
        QTemporaryDir dir;
        QWidget window;
        window.resize(120, 60);
        auto* b = new BitBtn(&window);
        b->setGeometry(10, 10, 89, 33);
        b->setText(QStringLiteral("OK"));
        b->setGlyph(writeGlyph(dir));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const int textWidth = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
        // Glyph, gap of 4 and caption are centred as one block. With a caption 17 wide, left is
        // (89 - 39) / 2 = 25: the glyph covers columns 25 to 42, its lines fall on 26 and 41, and
        // the caption starts at 47. top is 7 after integer division, so mid is 16, glyph row 9,
        // which the lines cross.
        const int left = (89 - (18 + 4 + textWidth)) / 2;
        const int top = (33 - 18) / 2;
        const int mid = top + 9;
        // Shot pixels are taken for layout pixels, which holds at device pixel ratio 1.
        QImage shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.pixel(left + 1, mid), red);
        QCOMPARE(shot.pixel(left + 16, mid), red);
        // The glyph's outermost columns must not be red, which shows that the lines were neither
        // widened nor shifted.
        QVERIFY(shot.pixel(left, mid) != red);
        QVERIFY(shot.pixel(left + 17, mid) != red);
        // Inside the glyph the olive is gone: the face shows, as just left of it.
        QCOMPARE(shot.pixel(left + 8, mid), shot.pixel(left - 2, mid));
        QVERIFY(shot.pixel(left + 8, mid) != olive);
        // The caption's ink begins 4 pixels after the glyph (give or take its bearing).
        const QRgb face = shot.pixel(left - 2, mid);
        // Scans column by column from the glyph's right edge; the first pixel more than 60 grey
        // levels darker than the face counts as ink, so faint smoothing is passed over. Ink inside
        // the gap is found too and fails the check below, as does -1 when there is none. With left
        // at 25, columns 47 to 49 pass.
        int ink = -1;
        for (int x = left + 18; x < 89 && ink < 0; ++x)
            for (int y = top; y < top + 18; ++y)
                if (qGray(shot.pixel(x, y)) < qGray(face) - 60) {
                    ink = x;
                    break;
                }
        QVERIFY2(ink >= left + 18 + 4 && ink <= left + 18 + 4 + 2,
                 qPrintable(QString::number(ink)));

        b->setEnabled(false);
        shot = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Blue in the column that was red shows that the second image is drawn in the same place.
        QCOMPARE(shot.pixel(left + 1, mid), blue);
        QVERIFY(shot.pixel(left + 8, mid) != olive);
    }

    void modalResultReachesTheFormBeforeTheHandler() {
        ProbeForm form("bkOK");
        BitBtn* b = form.button;
        // Differs from the expected result, so a handler that never ran fails the test as well.
        int seenByHandler = -1;
        connect(b, &QPushButton::clicked, this, [&] { seenByHandler = form.modalResult(); });
        // Queued beforehand because showModal blocks; its event loop then delivers the click.
        QTimer::singleShot(0, b, &QPushButton::click);
        QCOMPARE(form.showModal(), int(platform::mrOk));
        QCOMPARE(seenByHandler, int(platform::mrOk));
        QVERIFY(!form.isVisible());
    }

    void closeKindClosesItsWindowAndRunsNoHandler() {
        ProbeForm form("bkClose");
        BitBtn* b = form.button;
        bool handlerRan = false;
        connect(b, &QPushButton::clicked, this, [&] { handlerRan = true; });
        QTimer::singleShot(0, b, &QPushButton::click);
        // The button's own result is 0; the caller sees mrCancel because the window was closed.
        QCOMPARE(form.showModal(), int(platform::mrCancel));
        QVERIFY(!handlerRan);

        // The same kind in a plain QWidget, where no form is there to take part in the closing.
        QWidget window;
        auto* plain = new BitBtn(&window);
        plain->setKind(BitBtn::bkClose);
        bool pressed = false;
        // handlerRan is still false from the first half, so one flag serves both buttons.
        connect(plain, &QPushButton::clicked, this, [&] { handlerRan = true; });
        connect(plain, &QPushButton::pressed, this, [&] { pressed = true; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(plain, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!handlerRan);
        // The button's other signals come back once the click is over.
        QTRY_VERIFY(!plain->signalsBlocked());
        // The first click may have set the flag; cleared, it can only be set by the press below.
        pressed = false;
        // Closing only hid the window, so the same button can be shown and pressed again.
        window.show();
        QTest::mousePress(plain, Qt::LeftButton);
        QVERIFY(pressed);
        // Completes a second click, whose clicked signal must again stay away from the handler.
        QTest::mouseRelease(plain, Qt::LeftButton);
        QVERIFY(!handlerRan);
    }
};

// The main made here prepares the environment before the application object, which chooses its
// platform when constructed. The .moc include after it brings in the meta-object code that a
// Q_OBJECT class declared in a .cpp file needs.
DUOMIRA_GUI_TEST_MAIN(BitBtnTest)
#include "tst_bitbtn.moc"
