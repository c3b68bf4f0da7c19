// The blink-rate and instructions panels: showing and hiding, the rate entry
// applied to the running cycle, its error, and the keyboard rules.

#include "main_window_fixture.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

using guitest::ShownBox;

class PanelsTest : public QObject {
    Q_OBJECT
    guitest::MainWindowFixture f;

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(f.form->windowHandle(), Qt::Key(k), mods);
    }
    // Types a rate into the entry and presses the panel's OK with the mouse.
    void applyRate(const QString& text) {
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        f.form->Edit2->setText(text);
        QTest::mouseClick(f.form->BitBtn3, Qt::LeftButton);
    }
    void startBlinking() {
        f.load(1, "a.bmp");
        f.load(2, "b.bmp");
        QTest::mouseClick(f.form->Button5, Qt::LeftButton);
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        guitest::verifyCleanUp();
    }

    void showingAndHiding() {
        QTest::mouseClick(f.form->Button7, Qt::LeftButton);
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        QVERIFY(f.form->Panel1->isVisible() && f.form->Panel2->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.form->Button8); // showing moves no focus
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);     // already shown: unchanged
        QVERIFY(f.form->Panel2->isVisible());

        // The memo keeps what the user typed.
        f.form->Memo1->setFocus();
        QTest::keyClicks(f.form->Memo1, "typed");
        QTest::mouseClick(f.form->BitBtn2, Qt::LeftButton);
        QVERIFY(!f.form->Panel1->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.form); // the panel held the focus
        QTest::mouseClick(f.form->Button7, Qt::LeftButton);
        QVERIFY(f.form->Memo1->toPlainText().startsWith(QStringLiteral("typed")));

        // In the overlap, clicks reach the instructions panel, not the rate's OK below.
        QWidget* hit = f.form->childAt(565, 225);
        QVERIFY(hit == f.form->Panel1 || f.form->Panel1->isAncestorOf(hit));
        QTest::mouseClick(f.form, Qt::LeftButton, {}, QPoint(565, 225));
        QVERIFY(f.form->Panel2->isVisible());
    }

    // Over a dark picture, each panel shows the window's face where it has no
    // control, and the instructions panel hides the rate's OK where they overlap.
    void panelsAreOpaqueInTheWindowColour() {
        QImage dark(900, 700, QImage::Format_RGB32);
        dark.fill(QColor(20, 20, 30));
        f.form->Image2->setPicture(platform::Picture::fromImage(dark));
        const QColor face = f.form->palette().color(QPalette::Window);
        const QColor darkShown = dark.pixelColor(0, 0);
        const struct {
            const char* where;
            QPoint at; // in the window's client area
        } points[] = {
            {"blink-rate panel, right of its labels", {561 + 200, 78 + 100}},
            {"instructions panel, right of the memo", {225 + 445, 176 + 300}},
            {"overlap, above the memo, over the rate's OK", {225 + 425, 176 + 16}},
            {"overlap, right of the memo, over the rate's OK", {225 + 445, 176 + 34}},
        };
        for (const auto& p : points) // the picture lies under every point
            QCOMPARE(f.form->grab(QRect(p.at, QSize(1, 1))).toImage().pixelColor(0, 0), darkShown);
        QTest::mouseClick(f.form->Button7, Qt::LeftButton);
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        const QImage shot = f.form->grab().toImage();
        for (const auto& p : points)
            QVERIFY2(shot.pixelColor(p.at) == face,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(p.where),
                                                             shot.pixelColor(p.at).name())));
    }

    void rateEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<uint>("interval");
        QTest::newRow("10") << "10" << 1000u;
        QTest::newRow("+3") << "+3" << 300u;
        QTest::newRow("$A") << "$A" << 1000u;
        QTest::newRow("x14") << "x14" << 2000u;
        QTest::newRow("leading blanks") << "  20" << 2000u;
        QTest::newRow("-1") << "-1" << 4294967196u;
        QTest::newRow("wraps") << "42949673" << 4u;
        QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << 4294967196u;
        // Longer than Qt's default limit of 32,767 characters, which would cut it to zeros.
        QTest::newRow("40,000 characters") << QString(39998, u'0') + QStringLiteral("10") << 1000u;
    }
    void rateEntries() {
        QFETCH(QString, entry);
        QFETCH(uint, interval);
        applyRate(entry);
        QVERIFY(!f.form->Panel2->isVisible());
        QCOMPARE(f.form->Timer1->interval(), interval);
        QCOMPARE(f.form->Edit2->text(), entry);
    }

    void invalidEntryGoesToTheErrorDisplayWhileBlinkingGoesOn() {
        startBlinking();
        ShownBox error;
        bool steppedBehindTheBox = false;
        guitest::captureNextBox(error, {.whileShown = [&](QWidget*) {
                                    steppedBehindTheBox =
                                        guitest::MainWindowFixture::nextStepWithin(2000) >= 0;
                                }});
        applyRate(QStringLiteral("20 "));
        QVERIFY(guitest::modalHandled());
        QCOMPARE(error.title, QStringLiteral("Duomira"));
        QCOMPARE(error.text, QStringLiteral("'20 ' is not a valid integer value."));
        QVERIFY(steppedBehindTheBox);
        QVERIFY(!f.form->Panel2->isVisible());
        QCOMPARE(f.form->Timer1->interval(), 500u);
        QCOMPARE(f.form->Edit2->text(), QStringLiteral("20 "));
    }

    void emptyEntryIsQuotedEmpty() {
        ShownBox error;
        guitest::captureNextBox(error);
        applyRate(QString());
        QVERIFY(guitest::modalHandled());
        QCOMPARE(error.text, QStringLiteral("'' is not a valid integer value."));
    }

    void newRateWhileBlinking() {
        startBlinking();
        QVERIFY(f.nextStepWithin(2000) >= 0);
        applyRate(QStringLiteral("5")); // unchanged: the cycle runs on
        QCOMPARE(f.form->Timer1->interval(), 500u);

        applyRate(QStringLiteral("0")); // on, but no ticks
        QCOMPARE(f.nextStepWithin(800), qint64(-1));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Comparing a.bmp & b.bmp"));
        QVERIFY(!f.form->Button1->isEnabled());

        applyRate(QStringLiteral("12")); // ticks again, one full new interval after OK
        const qint64 step = guitest::MainWindowFixture::nextStepWithin(4000);
        QVERIFY2(step >= 1150, qPrintable(QString::number(step)));
    }

    void panelButtonsStayEnabledWhileBlinking() {
        startBlinking();
        QVERIFY(f.form->Button7->isEnabled() && f.form->Button8->isEnabled());
        QTest::mouseClick(f.form->Button7, Qt::LeftButton);
        QVERIFY(f.form->Panel1->isVisible());
    }

    // A click on the face, the bevel, a label, the display area, a picture, a
    // scroll bar or a panel's face leaves the focus on Load 1: Enter and Space
    // still press it.
    void clickWhereNoControlIsKeepsTheFocus_data() {
        QTest::addColumn<QPoint>("at"); // in the window's client area
        QTest::addColumn<int>("pressing");
        const struct {
            const char* area;
            QPoint at;
        } areas[] = {
            {"face", {820, 30}},
            {"bevel", {400, 43}},
            {"label", {270, 20}},
            {"display area", {12, 60}},
            {"picture", {100, 400}},
            {"scroll bar", {400, 665}},
            {"blink-rate panel", {561 + 200, 78 + 100}},
            {"instructions panel", {225 + 445, 176 + 300}},
        };
        for (const auto& a : areas)
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)})
                QTest::addRow("%s %s", a.area, key == Qt::Key_Space ? "Space" : "Enter")
                    << a.at << key;
    }
    void clickWhereNoControlIsKeepsTheFocus() {
        QFETCH(QPoint, at);
        QFETCH(int, pressing);
        QImage big(900, 700, QImage::Format_RGB32); // brings in the scroll bars
        big.fill(Qt::darkCyan);
        f.form->Image2->setPicture(platform::Picture::fromImage(big));
        f.form->Panel1->show();
        f.form->Panel2->show();
        QStringList pressed;
        for (QAbstractButton* b : f.form->findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::clicked, this,
                    [&pressed, b] { pressed << b->objectName(); });
        f.form->Button1->setFocus();
        QWidget* hit = f.form->childAt(at);
        if (!hit) hit = f.form;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(f.form, at));
        QCOMPARE(QApplication::focusWidget(), f.form->Button1);
        // Closed by its close box: what matters here is what the key pressed.
        guitest::onNextModal([](QWidget* chooser) { chooser->close(); });
        key(pressing);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(pressed, QStringList{QStringLiteral("Button1")});
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Loading Picture 1"));
    }

    void enterPrecedence() {
        QTest::mouseClick(f.form->Button7, Qt::LeftButton);
        QTest::mouseClick(f.form->Button8, Qt::LeftButton);
        f.form->Edit2->setText(QStringLiteral("10"));
        f.form->Edit2->setFocus();
        key(Qt::Key_Return, Qt::ShiftModifier);
        key(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(f.form->Panel2->isVisible());
        key(Qt::Key_Return); // both shown: the blink-rate OK wins
        QVERIFY(!f.form->Panel2->isVisible());
        QVERIFY(f.form->Panel1->isVisible());
        QCOMPARE(f.form->Timer1->interval(), 1000u);

        f.form->Memo1->setFocus();
        const int lines = f.form->Memo1->document()->blockCount();
        key(Qt::Key_Return); // a new line in the memo
        QCOMPARE(f.form->Memo1->document()->blockCount(), lines + 1);
        QVERIFY(f.form->Panel1->isVisible());

        f.form->Edit1->setFocus();
        key(Qt::Key_Escape);
        QVERIFY(f.form->Panel1->isVisible());
        key(Qt::Key_Return); // only the instructions shown: its OK
        QVERIFY(!f.form->Panel1->isVisible());
        key(Qt::Key_Return); // no panel: nothing
        QVERIFY(!f.form->Panel1->isVisible() && !f.form->Panel2->isVisible());

        f.form->Button8->setFocus();
        key(Qt::Key_Return); // a focused button is pressed
        QVERIFY(f.form->Panel2->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(PanelsTest)
#include "tst_panels.moc"
