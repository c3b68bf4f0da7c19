// The form base on a small layout of its own: checked control lookup, handlers
// bound by name, the keyboard rules and the modal display.

#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/base/button_role.h"
#include "platform/forms/form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Several settings disagree on purpose with a default or with each other, so that a test can tell
// which one took effect: the geometry says (40, 50) but designedPos says (195, 285), and Edit1's
// font differs from the root's. Inner and OkButton are both default buttons. Inner is created
// first, but its panel starts hidden.
const char* const layoutText = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QWidget" name="Probe">
  <property name="geometry"><rect><x>40</x><y>50</y><width>300</width><height>200</height></rect></property>
  <property name="windowTitle"><string>Probe</string></property>
  <property name="borderStyle"><enum>platform::Form::bsDialog</enum></property>
  <property name="position"><enum>platform::Form::poDesigned</enum></property>
  <property name="designedPos" stdset="0"><point><x>195</x><y>285</y></point></property>
  <property name="pixelFont" stdset="0"><string>MS Sans Serif,11,bold</string></property>
  <widget class="QLineEdit" name="Edit1"><property name="geometry"><rect><x>5</x><y>5</y><width>80</width><height>20</height></rect></property>
   <property name="pixelFont" stdset="0"><string>MS Sans Serif,12,bold,unshaped</string></property></widget>
  <widget class="QPlainTextEdit" name="Memo1"><property name="geometry"><rect><x>5</x><y>30</y><width>80</width><height>40</height></rect></property></widget>
  <widget class="QFrame" name="Panel1">
   <property name="geometry"><rect><x>100</x><y>5</y><width>100</width><height>100</height></rect></property>
   <property name="visible"><bool>false</bool></property>
   <widget class="QPushButton" name="Inner"><property name="geometry"><rect><x>5</x><y>5</y><width>80</width><height>25</height></rect></property>
    <property name="text"><string>Inner</string></property>
    <property name="default"><bool>true</bool></property></widget>
  </widget>
  <widget class="QPushButton" name="OkButton"><property name="geometry"><rect><x>5</x><y>150</y><width>80</width><height>25</height></rect></property>
   <property name="text"><string>&amp;Go</string></property>
   <property name="default"><bool>true</bool></property></widget>
  <widget class="QPushButton" name="CancelButton"><property name="geometry"><rect><x>100</x><y>150</y><width>80</width><height>25</height></rect></property>
   <property name="text"><string>Cancel</string></property></widget>
 </widget>
 <tabstops><tabstop>Edit1</tabstop><tabstop>Memo1</tabstop><tabstop>Inner</tabstop><tabstop>OkButton</tabstop><tabstop>CancelButton</tabstop></tabstops>
 <connections>
  <connection><sender>Probe</sender><signal>activated()</signal><receiver>Probe</receiver><slot>FormActivate()</slot></connection>
  <connection><sender>OkButton</sender><signal>clicked()</signal><receiver>Probe</receiver><slot>OkClick()</slot></connection>
  <connection><sender>CancelButton</sender><signal>clicked()</signal><receiver>Probe</receiver><slot>CancelClick()</slot></connection>
  <connection><sender>Inner</sender><signal>clicked()</signal><receiver>Probe</receiver><slot>InnerClick()</slot></connection>
 </connections>
</ui>
)";

// An existing probe.ui in the directory is overwritten. The file is closed on return, so the path
// can be loaded at once, for as long as the caller keeps dir alive.
QString writeLayout(QTemporaryDir& dir, const QString& text) {
    QString path = dir.filePath(QStringLiteral("probe.ui"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

} // namespace

// Its handlers only count their calls and set modal results, so a test can tell which button a key
// press reached. The slots are bound by name through the layout's connections, so renaming one
// means changing the layout text as well.
class Probe : public platform::Form {
    Q_OBJECT
public:
    // An error from loading or from a lookup leaves the constructor as a LayoutError, so no
    // half-built form is ever in use. The layout must be loaded before the lookups.
    explicit Probe(const QString& layout, const char* extra = nullptr) {
        loadLayout(layout);
        Edit1 = control<QLineEdit>("Edit1");
        Memo1 = control<QPlainTextEdit>("Memo1");
        Panel1 = control<QWidget>("Panel1");
        OkButton = control<QPushButton>("OkButton");
        // A layout gives the cancel role through a bitmap button's kind; this
        // plain button takes it in code.
        platform::setButtonRole(*control<QPushButton>("CancelButton"),
                                platform::ButtonRole::Cancel);
        // A name given here is looked up like the others, which lets a test ask for a control that
        // the layout lacks. Null skips the lookup.
        if (extra) control<QPushButton>(extra);
    }
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QWidget* Panel1;
    QPushButton* OkButton;
    int activations = 0, oks = 0, cancels = 0, inners = 0;
    int resultSeenByOk = -1;
public slots:
    void FormActivate() { ++activations; }
    // Under showModal() the result set here ends the display and becomes its return value. On a
    // form opened with show() the form stays up, so the same handler serves both kinds of test.
    void OkClick() {
        ++oks;
        setModalResult(platform::mrOk);
    }
    // The counter separates this button from the close box, which also gives mrCancel but must not
    // run the handler.
    void CancelClick() {
        ++cancels;
        setModalResult(platform::mrCancel);
    }
    // It sets no modal result, so only the count shows that Inner was pressed.
    void InnerClick() { ++inners; }
};

// Each test gets a new Probe, already shown and active, so counters start at zero apart from the
// one activation. Tests of the modal display hide it first, because showModal() does the showing
// itself.
class FormTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString layout;
    std::unique_ptr<Probe> form;

    // The key goes to the native window and not to a chosen widget, so it takes the usual path
    // through the focused control and the form's keyboard rules. The form must have been shown
    // before, or it has no window handle.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), Qt::Key(k), mods);
    }

private slots:
    void initTestCase() { layout = writeLayout(dir, QString::fromUtf8(layoutText)); }
    // Waiting for the active window matters because focus and key handling depend on it; a merely
    // visible window might not yet have a focused control.
    void init() {
        form = std::make_unique<Probe>(layout);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The form is destroyed before the check, so that it cannot itself count as something left
    // over.
    void cleanup() {
        form.reset();
        guitest::verifyCleanUp();
    }

    // The layout itself is good; only the extra lookup of Button9 fails. The message must name
    // both the form and the control.
    void missingControlNamesFormAndControl() {
        try {
            Probe broken(layout, "Button9");
            QFAIL("no error for a missing control");
        } catch (const platform::LayoutError& e) {
            QCOMPARE(e.message(), QStringLiteral("Form Probe has no control Button9"));
        }
    }

    // A mistake in the root's components or their settings escapes the form's
    // constructor, so start-up fails with the start-up error report.
    void mistakeInTheRootsSettingsFailsStartUp_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("message");
        // A valid timer component, so that in the rows using it the only mistake is in the setting
        // that follows.
        const QString timer = QStringLiteral(
            R"(<property name="components" stdset="0"><stringlist><string>Timer:Timer1</string></stringlist></property>)");
        // Timer1 before it is good, so the message must pick out the second entry by class and
        // name.
        QTest::newRow("unknown component")
            << QStringLiteral(
                   R"(<property name="components" stdset="0"><stringlist><string>Timer:Timer1</string><string>Alarm:Alarm1</string></stringlist></property>)")
            << QStringLiteral("Form Probe: unknown component class Alarm of Alarm1");
        // The part before the dot names the component and the rest the setting. Timer1 exists, so
        // the complaint is about intervall.
        QTest::newRow("misspelt setting")
            << timer +
                   QStringLiteral(
                       R"(<property name="Timer1.intervall" stdset="0"><number>500</number></property>)")
            << QStringLiteral("Form Probe: Timer1 has no setting intervall");
        // Only Timer1 is declared, so the part before the dot finds nothing. The error is worded
        // like that for a missing control.
        QTest::newRow("setting of no component")
            << timer +
                   QStringLiteral(
                       R"(<property name="Timer2.interval" stdset="0"><number>500</number></property>)")
            << QStringLiteral("Form Probe has no control Timer2");
        // For an enumerated setting the message lists the accepted names, so this text and the
        // next row's change whenever a name is added.
        QTest::newRow("unknown border style")
            << QStringLiteral(
                   R"(<property name="borderStyle"><enum>platform::Form::bsToolWindow</enum></property>)")
            << QStringLiteral("Form Probe: borderStyle is none of bsSizeable, bsSingle, bsDialog");
        QTest::newRow("unknown position")
            << QStringLiteral(
                   R"(<property name="position"><enum>platform::Form::poCentre</enum></property>)")
            << QStringLiteral(
                   "Form Probe: position is none of poDefault, poDesigned, poScreenCenter");
    }
    // Each row's settings are spliced into the good layout and a Probe is built from it inside
    // start(). The error has to pass out of the constructor, be reported in a box and turn into
    // exit code 1.
    void mistakeInTheRootsSettingsFailsStartUp() {
        QFETCH(QString, settings);
        QFETCH(QString, message);
        // After the root's own settings, so that a bad one replaces a good one.
        const QString rootSettingsEnd = QStringLiteral(
            R"(<property name="pixelFont" stdset="0"><string>MS Sans Serif,11,bold</string></property>)");
        QString text = QString::fromUtf8(layoutText);
        // Without this check, a change to the layout text could make the replacement do nothing,
        // and the failure would then look like a missing error. Edit1's font line has other
        // values, so only the root's line matches.
        QVERIFY(text.contains(rootSettingsEnd));
        text.replace(rootSettingsEnd, rootSettingsEnd + settings);
        // A separate directory keeps the shared layout intact, since writeLayout() uses the same
        // file name each time.
        QTemporaryDir badDir;
        const QString bad = writeLayout(badDir, text);
        guitest::ShownBox box;
        guitest::captureNextBox(box);
        QString thrown;
        const int code = platform::Application::instance()->start([&] {
            try {
                Probe broken(bad);
            } catch (const platform::LayoutError& e) {
                // The message is noted and the error thrown on, so the test can compare the plain
                // message while start() still sees the failure.
                thrown = e.message();
                throw;
            }
            QTimer::singleShot(0, qApp,
                               [] { QCoreApplication::exit(0); }); // no error: end the loop
        });
        QVERIFY(guitest::modalHandled());
        QCOMPARE(thrown, message);
        QCOMPARE(code, 1);
        QCOMPARE(box.title, QStringLiteral("Application Error"));
        // The messages in the rows end in a letter or a digit, so the report adds a dot to them.
        // Only the end is compared, as the lines before hold the module and address.
        QVERIFY2(box.text.endsWith(u'\n' + message + u'.'), qPrintable(box.text));
    }

    void layoutSettingsApply() {
        QCOMPARE(form->size(), QSize(300, 200));
        // The position comes from designedPos, not from the geometry's (40, 50).
        QCOMPARE(form->pos(), QPoint(195, 285));
        // Equal minimum and maximum sizes mean the dialog border fixes the form's size.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(form->font().pixelSize(), 11);
        QVERIFY(form->font().bold());
        // The root's font does not ask for unshaped text and Edit1's does, so the setting must
        // apply to that control alone.
        QVERIFY(!(form->font().styleStrategy() & QFont::PreferNoShaping));
        QCOMPARE(form->Edit1->font().pixelSize(), 12);
        QVERIFY(form->Edit1->font().bold());
        QVERIFY(form->Edit1->font().styleStrategy() & QFont::PreferNoShaping);
        QCOMPARE(form->Memo1->font().pixelSize(), 11);      // the root's
        QCOMPARE(QApplication::focusWidget(), form->Edit1); // first in tab order
        // The one showing in init() must raise activated() exactly once.
        QCOMPARE(form->activations, 1);
    }

    // The counters carry the proof: the first Return gives oks = 1, the keypad's Enter gives
    // inners = 1, and the sum staying at 2 shows that Shift or Ctrl with Return presses nothing.
    void enterPressesTheFirstVisibleDefaultButton() {
        form->Edit1->setFocus();
        key(Qt::Key_Return); // the inner default button is hidden with its panel
        QCOMPARE(form->oks, 1);
        form->Panel1->show();
        key(Qt::Key_Enter);
        QCOMPARE(form->inners, 1); // now the first default button in creation order
        key(Qt::Key_Return, Qt::ShiftModifier);
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(form->inners + form->oks, 2);
        // A multi-line editor needs Enter for its own line breaks, so the key must not go on to a
        // default button from there.
        form->Memo1->setFocus();
        key(Qt::Key_Return); // the memo takes Enter itself
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("\n"));
        QCOMPARE(form->inners + form->oks, 2);
    }

    // CancelButton is not a default button, so only its focus can make Enter press it. OkButton,
    // the visible default, must stay unpressed.
    void enterOnAButtonPressesThatButton() {
        form->findChild<QPushButton*>("CancelButton")->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(form->cancels, 1);
        QCOMPARE(form->oks, 0);
    }

    // The focus is still in Edit1, so the key is found through the cancel role set in Probe's
    // constructor and not through focus.
    void escapePressesTheCancelButton() {
        key(Qt::Key_Escape);
        QCOMPARE(form->cancels, 1);
    }

    // The caption "&Go" makes G the access key. A plain G counts only when the focused control
    // does not take text; with Alt it works from the edit box too.
    void accessKeys() {
        form->Edit1->setFocus();
        key(Qt::Key_G); // typed into the edit box
        QCOMPARE(form->oks, 0);
        QCOMPARE(form->Edit1->text(), QStringLiteral("g"));
        key(Qt::Key_G, Qt::AltModifier);
        QCOMPARE(form->oks, 1);
        QCOMPARE(QApplication::focusWidget(), form->Edit1); // pressing does not move the focus
        form->OkButton->setFocus();
        key(Qt::Key_G);
        QCOMPARE(form->oks, 2);
    }

    // The rule kept here is that focus lost with a hidden panel goes to the form itself and not to
    // the next control. Otherwise it could land in Edit1, and the plain G would be typed there.
    void hidingAPanelThatHeldTheFocusLeavesItOnTheForm() {
        // The panel has to be shown first, as a control inside a hidden one cannot take the focus.
        form->Panel1->show();
        form->findChild<QWidget*>("Inner")->setFocus();
        form->Panel1->hide();
        QCOMPARE(QApplication::focusWidget(), form.get());
        key(Qt::Key_G); // plain access key with the form itself focused
        QCOMPARE(form->oks, 1);

        // Away to another window and back: the form still holds the focus, and
        // a click on its face gives it to no control.
        {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form.get());
        // The point (250, 120) lies right of the hidden panel and above the buttons, which start
        // at y = 150, so the click hits only the form's face.
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(250, 120));
        QCOMPARE(QApplication::focusWidget(), form.get());
        key(Qt::Key_G);
        QCOMPARE(form->oks, 2);
    }

    void minimisedModalFormReturnsWhenTheWindowItBlocksIsActivated() {
        form->hide();
        QWidget blocked;
        blocked.show();
        QVERIFY(QTest::qWaitForWindowActive(&blocked));
        bool returned = false;
        // The callback is set before showModal() because that call does not return until the form
        // closes; the whole exchange runs inside it.
        guitest::onNextModal([&](QWidget* modal) {
            modal->showMinimized(); // as a window manager may do with any dialog
            QVERIFY(modal->isMinimized());
            // Activation is asked for the blocked window, not the form. The form must answer by
            // restoring itself and becoming active, or the user would face a window that takes no
            // input and no visible reason why.
            blocked.windowHandle()->requestActivate();
            returned = QTest::qWaitFor(
                [&] { return !modal->isMinimized() && QApplication::activeWindow() == modal; });
            // Closing ends the modal display and gives the mrCancel checked below.
            modal->close();
        });
        QCOMPARE(form->showModal(), int(platform::mrCancel));
        QVERIFY(returned);
    }

    void showModalReturnsTheResult() {
        form->hide();
        QTest::qWait(20);
        // Return presses OkButton, because Panel1 is hidden and Inner is passed over. Its handler
        // sets mrOk, which showModal() returns.
        guitest::onNextModal(
            [](QWidget* modal) { QTest::keyClick(modal->windowHandle(), Qt::Key_Return); });
        QCOMPARE(form->showModal(), int(platform::mrOk));
        QVERIFY(!form->isVisible());
        // One activation comes from the showing in init() and one from showModal().
        QCOMPARE(form->activations, 2); // once per showing

        // The same form is shown modally again, so the mrOk of the last showing must not be left
        // over.
        guitest::onNextModal([](QWidget* modal) { modal->close(); });
        QCOMPARE(form->showModal(), int(platform::mrCancel));
        QCOMPARE(form->cancels, 0); // the close box runs no handler

        // A request to quit the program arrives while the form is modal. showModal() must still
        // return, with mrCancel, so that its caller can unwind.
        guitest::onNextModal([](QWidget*) { QCoreApplication::exit(0); });
        QCOMPARE(form->showModal(), int(platform::mrCancel)); // a quit request cancels
    }
};

DUOMIRA_GUI_TEST_MAIN(FormTest)
#include "tst_form.moc"
