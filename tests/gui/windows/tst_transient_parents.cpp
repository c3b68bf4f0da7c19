// Every modal window is tied to the main window as its transient parent, so a
// window system that stacks by transient parents (native Wayland) keeps it over
// the main window that it blocks: the chooser, the message boxes and the error
// display, whether a window of the program is active or none is.

#include "main_window_fixture.h"
#include "platform/base/errors.h"
#include "platform/controls/messages.h"

#include <QWindow>
#include <functional>

namespace {

struct Opening {
    std::function<void(guitest::MainWindowFixture&)> open;
};

} // namespace

Q_DECLARE_METATYPE(Opening)

class TransientParentsTest : public QObject {
    Q_OBJECT
    guitest::MainWindowFixture f;

private slots:
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        guitest::verifyCleanUp();
    }

    void modalWindowsHaveTheMainWindowAsTransientParent_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<bool>("mainActive");
        const Opening chooser{[](guitest::MainWindowFixture& f) { f.form->Button1->click(); }};
        const Opening message{[](guitest::MainWindowFixture&) {
            platform::showMessage(platform::MessageKind::Warning, QStringLiteral("w"), false);
        }};
        const Opening error{[](guitest::MainWindowFixture&) {
            platform::Application::instance()->showException(platform::Error(QStringLiteral("e")));
        }};
        for (const bool active : {true, false}) {
            const char* when = active ? "main window active" : "no window active";
            QTest::addRow("chooser, %s", when) << chooser << active;
            QTest::addRow("message box, %s", when) << message << active;
            QTest::addRow("error display, %s", when) << error << active;
        }
    }

    void modalWindowsHaveTheMainWindowAsTransientParent() {
        QFETCH(Opening, opening);
        QFETCH(bool, mainActive);
        if (!mainActive) {
            QApplication::setActiveWindow(nullptr);
            QTRY_VERIFY(!QApplication::activeWindow());
        }
        QWindow* main = f.form->windowHandle();
        QWindow* seen = nullptr;
        guitest::onNextModal([&seen](QWidget* modal) {
            seen = modal->windowHandle()->transientParent();
            modal->close();
        });
        opening.open(f);
        QVERIFY(guitest::modalHandled());
        QVERIFY(main);
        QCOMPARE(seen, main);
    }
};

DUOMIRA_GUI_TEST_MAIN(TransientParentsTest)
#include "tst_transient_parents.moc"
