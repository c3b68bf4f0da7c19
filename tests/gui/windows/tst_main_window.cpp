// The main window as laid out: every control's place, size, text and
// visibility, the window's own settings, stacking, the Tab cycle and the keys.

#include "gui_test.h"
#include "main_window/form1.h"
#include "modal.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/controls/scroll_box.h"
#include "platform/controls/timer.h"

#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <memory>

// Each test gets a form of its own: init builds and activates it, cleanup destroys it. Panels
// shown, text typed or a window closed in one test thus do not reach the next.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    void showForm() {
        // The unique_ptr takes ownership of the created form, and cleanup releases it.
        form.reset(platform::Application::instance()->createForm<TForm1>());
        form->show();
        form->activateWindow();
        // Keyboard focus exists only in an active window, so the Tab and key tests depend on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    QString focusName() const {
        // Gives an empty string when nothing has the focus, so a lost focus appears as a blank
        // entry in a comparison and not as a crash.
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // True when the program was told to end within the wait.
    // Runs the application's own loop, as the program does, so that an end
    // request leaves later loops usable.
    static bool endsProgram(const std::function<void()>& action) {
        // Ends the loop with code 42 if the action has not ended it within 2000 ms, which keeps a
        // timeout distinct from a normal end with code 0. A case that expects no end therefore
        // takes the full two seconds.
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(42); });
        timeout.start(2000);
        // The zero timer runs the action once exec has started, because an exit request made
        // before that would have no loop to end. Capturing by reference is sound here, as exec
        // returns before these locals go.
        QTimer::singleShot(0, [&] {
            action();
            guitest::wakeEventLoop();
        });
        return QCoreApplication::exec() == 0;
    }

private slots:
    void init() { showForm(); }
    void cleanup() {
        form.reset();
        guitest::verifyCleanUp();
    }

    void controlsAreLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        // Positions are relative to each control's parent, which is why Image1 and Image2 both
        // stand at 8, 8 and the labels in the panels have small coordinates. A nullptr text means
        // the text is not compared, while "" means it must be empty.
        const struct {
            const char* name;
            int x, y, w, h;
            const char* text;
            bool visible;
        } rows[] = {
            {"Bevel1", 0, 0, 809, 46, nullptr, true},
            {"Label1", 261, 14, 45, 16, "Picture", true},
            {"Button1", 10, 6, 54, 33, "Load 1", true},
            {"Button2", 73, 6, 54, 33, "Load 2", true},
            {"Button3", 136, 6, 54, 33, "View 1", true},
            {"Button4", 198, 6, 54, 33, "View 2", true},
            {"Button5", 347, 6, 70, 33, " Blink On", true},
            {"BitBtn1", 726, 6, 73, 33, "&Close", true},
            {"Button6", 426, 6, 71, 33, "Blink Off", true},
            {"Button7", 616, 6, 104, 33, "Instructions", true},
            {"Edit1", 316, 10, 17, 24, "", true},
            {"Button8", 504, 6, 106, 33, "Set Blink Rate", true},
            {"ScrollBox1", 8, 56, 817, 617, nullptr, true},
            {"Panel2", 561, 78, 241, 153, nullptr, false},
            {"Panel1", 225, 176, 456, 345, nullptr, false},
            {"Image1", 8, 8, 800, 600, nullptr, true},
            {"Image2", 8, 8, 800, 600, nullptr, true},
            {"Label2", 16, 8, 130, 16, "Set  new Blink Rate.", false},
            {"Label3", 16, 32, 219, 16, "Must be multiples of 1/10 second.", false},
            {"Label4", 16, 56, 211, 16, "Default on start up is 5 x 1/10ths", false},
            {"Label5", 64, 85, 44, 16, "Tenths", false},
            {"Edit2", 16, 80, 33, 24, "5", false},
            {"BitBtn3", 80, 112, 89, 33, "OK", false},
            {"BitBtn2", 180, 300, 89, 33, "OK", false},
            {"Memo1", 16, 20, 425, 269, nullptr, false},
        };
        // The nullptr has to become a null QString and "" an empty one that is not null, since the
        // test tells them apart with isNull.
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.name << QRect(r.x, r.y, r.w, r.h)
                                  << (r.text ? QString::fromUtf8(r.text) : QString()) << r.visible;
    }
    void controlsAreLaidOut() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        auto* w = form->findChild<QWidget*>(name);
        QVERIFY(w);
        if (qobject_cast<QLabel*>(w)) {
            // Labels size themselves to their text in the font at hand.
            QCOMPARE(w->pos(), geometry.topLeft());
            // The width and height in the table are not used for labels, because they vary with
            // the font.
            QCOMPARE(w->size(), w->sizeHint());
        } else {
            QCOMPARE(w->geometry(), geometry);
        }
        // isVisible is false for a control inside a hidden parent even if it was never hidden
        // itself, so the contents of both panels are listed as not visible.
        QCOMPARE(w->isVisible(), visible);
        QVERIFY(w->isEnabled());
        // Only a null text skips the comparison. Edit1 has an empty text that is not null, so it
        // goes on and must really be empty.
        if (text.isNull()) return;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->text(), text);
        else if (auto* l = qobject_cast<QLabel*>(w))
            QCOMPARE(l->text(), text);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            QCOMPARE(e->text(), text);
    }

    void bitmapButtonsTakeTheirKindAndModalResultFromTheLayout() {
        using platform::BitBtn;
        QCOMPARE(form->findChild<BitBtn*>("BitBtn1")->kind(), BitBtn::bkClose);
        // Both OK buttons are of the custom kind, so their mrOk has to come from the layout and
        // not from a predefined kind.
        for (const char* name : {"BitBtn2", "BitBtn3"}) {
            QCOMPARE(form->findChild<BitBtn*>(name)->kind(), BitBtn::bkCustom);
            QCOMPARE(form->findChild<BitBtn*>(name)->modalResult(), platform::mrOk);
        }
    }

    void windowSettings() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Duomira"));
        QCOMPARE(form->windowIconText(), QStringLiteral("Duomira"));
        QCOMPARE(form->size(), QSize(834, 683));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // QFont reports the family that was asked for, so this holds even where the system
        // substitutes another font.
        QCOMPARE(form->font().family(), QStringLiteral("System"));
        QCOMPARE(form->font().pixelSize(), 13);
        QCOMPARE(form->Edit1->font().pixelSize(), 13);
        QVERIFY(form->Edit1->font().bold());
        // Red, darkened no further than a readable contrast on its white field needs.
        const QColor indicator = form->Edit1->palette().color(QPalette::Text);
        // Accepts red from 224 to 255 with no green or blue, which leaves room for the darkening
        // but not for another hue.
        QVERIFY2(indicator.red() >= 0xe0 && indicator.green() == 0 && indicator.blue() == 0,
                 qPrintable(indicator.name()));
        QCOMPARE(form->Memo1->font().family(), QStringLiteral("Arial"));
        QCOMPARE(form->Memo1->font().pixelSize(), 12);
        QVERIFY(!form->Memo1->isReadOnly());
        QCOMPARE(form->Timer1->interval(), 500u);
        QVERIFY(!form->Timer1->enabled());
        QVERIFY(!form->ScrollBox1->horizontalScrollBar()->isVisible());
        QVERIFY(!form->ScrollBox1->verticalScrollBar()->isVisible());
    }

    void windowIsCentredByOuterSize() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame geometry includes the title bar and borders. On a screen 1280 wide, an outer
        // width of 840 gives a left edge of (1280 - 840) / 2 = 220. On one 800 wide the result
        // would be -20, and the lower bound of 0 keeps the title bar's left end on the screen.
        const QRect outer = form->frameGeometry();
        QCOMPARE(outer.left(), std::max(0, (screen.width() - outer.width()) / 2));
        QCOMPARE(outer.top(), std::max(0, (screen.height() - outer.height()) / 2));
    }

    void memoHoldsTheInstructionsLineByLine() {
        const QStringList lines = form->Memo1->toPlainText().split(u'\n');
        // Splitting keeps empty parts, so 16 lines mean 15 line breaks, and the empty last part
        // shows that the text ends with one. This check comes first because the indexes below
        // reach up to 15.
        QCOMPARE(lines.size(), 16);
        // The indexes count from 0, but a failure prints the line number counted from 1.
        for (int empty : {0, 2, 6, 10, 13, 15})
            QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
        QCOMPARE(lines[1], QStringLiteral("This is a simple Duomira for Windows (9x up)"));
        QCOMPARE(
            lines[3],
            QStringLiteral("It accepts bitmaps and jpegs, which should be of the same size and "));
        QCOMPARE(lines[8], QStringLiteral("proprietary picture editor, otherwise the effect of the "
                                          "'blink' will be lost.  The "));
        QCOMPARE(lines[14], QStringLiteral("I hope you find it useful."));
    }

    void stackingPutsLaterControlsAbove() {
        // Qt draws siblings in the order of the children list, so a later index lies on top. That
        // holds only between children of one parent, hence the separate list for the two views.
        const QObjectList& onWindow = form->children();
        QVERIFY(onWindow.indexOf(form->Panel1) > onWindow.indexOf(form->Panel2));
        QVERIFY(onWindow.indexOf(form->Panel2) > onWindow.indexOf(form->ScrollBox1));
        const QObjectList& views = form->Image1->parentWidget()->children();
        QVERIFY(views.indexOf(form->Image2) > views.indexOf(form->Image1));
        // Where both panels show, a point of their overlap belongs to the instructions panel.
        form->Button7->click();
        // Opened second, the rate panel would own the point if showing a panel also raised it.
        form->Button8->click();
        // Panel1 covers x 225 to 680 and y 176 to 520, Panel2 x 561 to 801 and y 78 to 230, so
        // 600, 200 lies in both. childAt returns the innermost visible child, which may be the
        // memo or a part of it, so a descendant of Panel1 counts as well.
        QWidget* hit = form->childAt(600, 200);
        QVERIFY(hit && (hit == form->Panel1 || form->Panel1->isAncestorOf(hit)));
    }

    void tabCycle_data() {
        QTest::addColumn<bool>("panels");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("panels hidden")
            << false << QStringList{"Button2", "Button3", "Button4", "Button5", "BitBtn1",
                                    "Button6", "Button7", "Edit1",   "Button8", "Button1"};
        // With the panels shown there are 14 stops, not 10: BitBtn2 and Memo1 come in after
        // Button7, Edit2 and BitBtn3 after Edit1. Both lists start behind Button1 and end on it,
        // which closes the cycle.
        QTest::newRow("panels shown")
            << true << QStringList{"Button2", "Button3", "Button4", "Button5", "BitBtn1",
                                   "Button6", "Button7", "BitBtn2", "Memo1",   "Edit1",
                                   "Edit2",   "BitBtn3", "Button8", "Button1"};
    }
    void tabCycle() {
        QFETCH(bool, panels);
        QFETCH(QStringList, order);
        if (panels) {
            form->Panel1->show();
            form->Panel2->show();
        }
        QCOMPARE(focusName(), QStringLiteral("Button1"));
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // The key goes to the window and not to a widget, so it reaches whichever control has
            // the focus at that step. Memo1 has to let Tab move on and not take it as text, or the
            // order would stop there.
            QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
            seen << focusName();
        }
        QCOMPARE(seen, order);
    }

    void accessKeyEndsTheProgram_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ends");
        // A plain C acts as the access key only while the focus is on a control that takes no
        // text. In the indicator it is typed, and Alt is needed to reach the button.
        QTest::newRow("C on Load 1") << "Button1" << int(Qt::NoModifier) << "c" << true;
        QTest::newRow("Alt+C on Load 1") << "Button1" << int(Qt::AltModifier) << "c" << true;
        QTest::newRow("Alt+C in the indicator") << "Edit1" << int(Qt::AltModifier) << "c" << true;
        QTest::newRow("c typed into the indicator")
            << "Edit1" << int(Qt::NoModifier) << "c" << false;
        // The C key on a Russian layout: its text is Cyrillic, its key is still C.
        const QString es = QStringLiteral("\u0441");
        QTest::newRow("Russian C on Load 1") << "Button1" << int(Qt::NoModifier) << es << true;
        QTest::newRow("Russian Alt+C in the indicator")
            << "Edit1" << int(Qt::AltModifier) << es << true;
        QTest::newRow("Russian c typed into the indicator")
            << "Edit1" << int(Qt::NoModifier) << es << false;
    }
    void accessKeyEndsTheProgram() {
        QFETCH(QString, focus);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, ends);
        form->findChild<QWidget*>(focus)->setFocus();
        const bool ended = endsProgram([&] {
            // The key code and the text are passed separately, which lets a Cyrillic text travel
            // with Qt::Key_C as it does on a Russian layout.
            QTest::sendKeyEvent(QTest::Click, form->windowHandle(), Qt::Key_C, text,
                                Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(ended, ends);
        QCOMPARE(form->isVisible(), !ends);
        // Every row that does not end the program has the focus in Edit1, which starts empty, so
        // the field must now hold exactly the typed character.
        if (!ends) QCOMPARE(form->Edit1->text(), text);
    }

    void enterAndEscapePressNothingWithoutPanels() {
        int clicks = 0;
        // findChildren searches nested widgets too, hidden or not, so a press of a button inside a
        // closed panel would also be counted.
        for (QPushButton* b : form->findChildren<QPushButton*>())
            connect(b, &QAbstractButton::clicked, this, [&] { ++clicks; });
        form->Edit1->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        // Escape is tried once more from a button, as a key that the edit field handles might
        // behave differently there.
        form->Button1->setFocus();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        QCOMPARE(clicks, 0);
        QVERIFY(form->isVisible());
    }

    void closeButtonEndsTheProgram() {
        // The click is made inside the running loop, so it counts only if it ends that loop with
        // code 0 before the timeout.
        QVERIFY(endsProgram([&] { form->BitBtn1->click(); }));
        QVERIFY(!form->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
