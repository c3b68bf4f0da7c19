// The default error display and the start-up error report, through the real
// application object: errors raised from handlers, timer ticks and start-up.

#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/base/errors.h"
#include "platform/forms/form.h"
#include "sound_recorder.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

namespace {

using guitest::captureNextBox;
using guitest::ShownBox;

// The names here are a contract with Raiser: the button must be called Go for the checked lookup,
// and the connection must name the slot GoClick() for the click to reach the handler.
const char* const layoutText = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QWidget" name="Raiser">
  <property name="geometry"><rect><x>0</x><y>0</y><width>200</width><height>100</height></rect></property>
  <widget class="QPushButton" name="Go">
   <property name="geometry"><rect><x>5</x><y>5</y><width>80</width><height>25</height></rect></property>
   <property name="text"><string>Go</string></property>
  </widget>
 </widget>
 <connections>
  <connection><sender>Go</sender><signal>clicked()</signal><receiver>Raiser</receiver><slot>GoClick()</slot></connection>
 </connections>
</ui>
)";

} // namespace

// A form whose one handler does some work, then raises the error it is given.
class Raiser : public platform::Form {
    Q_OBJECT
public:
    // The layout has to be loaded first, because the lookup can only find controls that loading
    // has created.
    explicit Raiser(const QString& layout) {
        loadLayout(layout);
        Go = control<QPushButton>("Go");
    }
    QPushButton* Go;
    // Both this and silent are read when the handler throws, so a test may set them at any time
    // before the click.
    QString message;
    bool silent = false;
    int workDone = 0;
public slots:
    // The count goes up before the throw, so a test can tell that the handler ran and that its
    // effect outlived the error. AbortError is the kind that must show nothing, ConvertError one
    // that must be displayed.
    void GoClick() {
        ++workDone;
        if (silent) throw platform::AbortError(message);
        throw platform::ConvertError(message);
    }
};

// The tests share one layout file, written once, while sounds are recorded afresh around each
// test. Those that expect a box arm the capture first, cause the error, and then check both that
// the box was handled and what it held.
class ErrorDisplayTest : public QObject {
    Q_OBJECT
    guitest::SoundRecorder sounds;
    // The directory removes itself and the layout file when the test object goes, so the path in
    // layout is good for the whole run.
    QTemporaryDir dir;
    QString layout;

private slots:
    // The file is flushed and closed when it goes out of scope, before a test loads it.
    void initTestCase() {
        layout = dir.filePath(QStringLiteral("raiser.ui"));
        QFile file(layout);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(layoutText);
    }
    void init() { sounds.start(); }
    void cleanup() {
        sounds.stop();
        guitest::verifyCleanUp();
    }

    // The rows fit one rule: a dot is added when the last character's code is above that of the
    // dot, 46. So '/' (47), ':' (58), '?' (63), digits and letters gain one, while '!' (33), ')'
    // (41), '-' (45), blanks and line breaks do not. An empty message stays empty.
    void messageRaisedFromAHandler_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "'abc' is not a valid integer value"
                                          << "'abc' is not a valid integer value.";
        QTest::newRow("ends in a dot") << "Done."
                                       << "Done.";
        QTest::newRow("ends in a bracket") << "Unknown picture file extension (.gif)"
                                           << "Unknown picture file extension (.gif)";
        QTest::newRow("ends in !") << "Stop!"
                                   << "Stop!";
        QTest::newRow("ends in ?") << "Why?"
                                   << "Why?.";
        QTest::newRow("ends in a digit") << "JPEG error #53"
                                         << "JPEG error #53.";
        QTest::newRow("ends in /") << "a/b/"
                                   << "a/b/.";
        QTest::newRow("ends in :") << "Folder:"
                                   << "Folder:.";
        QTest::newRow("ends in a blank") << "trailing "
                                         << "trailing ";
        QTest::newRow("ends in a line break") << "two\n"
                                              << "two\n";
        QTest::newRow("ends in -") << "a-"
                                   << "a-";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("markup is shown as typed") << "'<b>7</b>' is not a valid integer value"
                                                  << "'<b>7</b>' is not a valid integer value.";
    }
    void messageRaisedFromAHandler() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Raiser window(layout);
        window.message = message;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ShownBox box;
        // The capture must be armed before the click: the box is modal, and the click would not
        // return while it stayed open.
        captureNextBox(box);
        QTest::mouseClick(window.Go, Qt::LeftButton);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(box.text, shown);
        QVERIFY(box.literal);
        QCOMPARE(box.title, QStringLiteral("Duomira"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, 1);
        QVERIFY(box.applicationModal);
        // Comparing the whole list also rules out a second sound, not just a missing one.
        QCOMPARE(sounds.heard(), std::vector<platform::Sound>{platform::Sound::Error});
        // The handler's work before the error stays done, and the program carries on.
        QCOMPARE(window.workDone, 1);
        // The second click raises the same error again, so it needs a capture of its own. A count
        // of 2 shows that the handler still runs after the first error.
        captureNextBox(box);
        QTest::mouseClick(window.Go, Qt::LeftButton);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(window.workDone, 2);
    }

    // No capture is armed here, since no box may appear. The click must leave neither a modal
    // window nor a sound behind.
    void silentKindShowsNothing() {
        Raiser window(layout);
        window.silent = true;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.Go, Qt::LeftButton);
        // Events are processed for a moment, so that a box or sound that came late would still be
        // noticed.
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(sounds.heard().empty());
    }

    // The error starts in the event loop rather than in a widget's handler, while the window holds
    // the mouse. The grab has to be gone afterwards, or mouse input would go on being sent to that
    // window.
    void errorFromATimerTickAndMouseCaptureReleased() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grabMouse();
        ShownBox box;
        captureNextBox(box);
        // The throw happens only once events are processed, which is inside the polling on the
        // next line, so the exception passes through the event loop and not through this function.
        QTimer::singleShot(0, [] { throw platform::ResourceError("Not enough timers available"); });
        QTRY_VERIFY(guitest::modalHandled());
        QCOMPARE(box.text, QStringLiteral("Not enough timers available."));
        QVERIFY(!QWidget::mouseGrabber());
    }

    // The callable given to start() throws before any loop is started by the program. The report
    // must still be shown, and start() must return 1 instead of letting the error out.
    void startupErrorIsReportedWithoutALoop() {
        auto* app = platform::Application::instance();
        ShownBox box;
        captureNextBox(box);
        const int code =
            app->start([&] { throw platform::LayoutError("Form Form1 has no control Button9"); });
        QCOMPARE(code, 1);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(box.title, QStringLiteral("Application Error"));
        QVERIFY(box.literal);
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The module is the program's file as the system names it (with its
        // ".exe" on Windows).
        const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The text must match from end to end: the error's class, the module, an address of 8 to
        // 16 upper-case hex digits, then the message on a second line with its dot added. The
        // module name is escaped because a dot in it, as in ".exe", would otherwise match any
        // character.
        const QRegularExpression form(
            QStringLiteral("^Exception LayoutError in module %1 at [0-9A-F]{8,16}\\.\\n"
                           "Form Form1 has no control Button9\\.$")
                .arg(QRegularExpression::escape(module)));
        QVERIFY2(form.match(box.text).hasMatch(), qPrintable(box.text));
    }

    // With a second dot the text would end in ".." and the first check would fail. An empty
    // message gets no dot either, so the report then ends at the line break.
    void startupErrorTextKeepsAFinalDot() {
        const QString text =
            platform::startupErrorText(platform::Error("Out of memory."), "duomira");
        QVERIFY2(text.endsWith(QStringLiteral("\nOut of memory.")), qPrintable(text));
        QVERIFY(platform::startupErrorText(platform::Error(""), "m").endsWith(u'\n'));
    }
};

DUOMIRA_GUI_TEST_MAIN(ErrorDisplayTest)
#include "tst_error_display.moc"
