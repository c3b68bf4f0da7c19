// The "Information" and "Warning" boxes: what they show, where, which keys close
// them, and the beep before them.

#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/controls/messages.h"
#include "sound_recorder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <vector>

using platform::MessageKind;

// Exercises platform::showMessage through real modal boxes. Each test arms a guitest hook, calls
// showMessage and makes its checks once the call has returned; the hook also sends the key that
// closes the box. The tests share one sound recorder, started before and stopped after each of
// them. The metatype declaration lets MessageKind be a column of the test data.
Q_DECLARE_METATYPE(MessageKind)

class MessagesTest : public QObject {
    Q_OBJECT
    guitest::SoundRecorder sounds;

private slots:
    void init() { sounds.start(); }
    void cleanup() {
        // Stopped first, because a failing QVERIFY returns from cleanup at once and would leave
        // the recorder running.
        sounds.stop();
        QVERIFY(!QApplication::activeModalWidget());
        guitest::verifyCleanUp();
    }

    void boxShowsKindTextAndOneOk_data() {
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("key");
        QTest::newRow("information, Enter") << MessageKind::Information << "Information"
                                            << int(QMessageBox::Information) << int(Qt::Key_Return);
        QTest::newRow("warning, Escape") << MessageKind::Warning << "Warning"
                                         << int(QMessageBox::Warning) << int(Qt::Key_Escape);
        QTest::newRow("warning, keypad Enter")
            << MessageKind::Warning << "Warning" << int(QMessageBox::Warning) << int(Qt::Key_Enter);
    }
    void boxShowsKindTextAndOneOk() {
        QFETCH(MessageKind, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, key);
        // The leading space matters: text trimmed on its way to the box would fail the exact
        // comparison below.
        const QString text = QStringLiteral(" You must have two pictures loaded");
        guitest::ShownBox seen;
        // Becomes true only if the callback runs while the box is up and finds exactly one sound
        // recorded by then.
        bool soundFirst = false;
        // An active window in a corner: the box centres on the screen, not on it.
        QWidget owner;
        owner.setGeometry(0, 0, 200, 100);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        // Armed before showMessage, since the box has to be read and closed before that call
        // returns.
        guitest::captureNextBox(seen, {.key = Qt::Key(key), .whileShown = [&](QWidget*) {
                                           soundFirst = sounds.heard().size() == 1;
                                       }});
        platform::showMessage(kind, text, true);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.buttons, 1);
        QCOMPARE(seen.firstButtonText, QStringLiteral("OK"));
        QVERIFY(seen.applicationModal);
        QVERIFY2(seen.literal, "the text is shown as it is, never as markup");
        QVERIFY2(soundFirst, "the beep comes before the box");
        // Compared again after closing, so a second beep or another kind of sound fails too.
        QCOMPARE(sounds.heard(), std::vector<platform::Sound>{platform::Sound::Default});
        QVERIFY(seen.closed);
        // Centred on the screen by integer halves.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Integer division drops an odd pixel: a screen 1920 wide and a frame 301 wide give 1619 /
        // 2 = 809.
        QCOMPARE(seen.frame.x(), (screen.width() - seen.frame.width()) / 2);
        QCOMPARE(seen.frame.y(), (screen.height() - seen.frame.height()) / 2);
    }

    void withoutBeepNothingSounds() {
        guitest::onNextModal(
            [](QWidget* modal) { QTest::keyClick(modal->windowHandle(), Qt::Key_Return); });
        platform::showMessage(MessageKind::Warning, QStringLiteral("Cannot load this file"), false);
        QVERIFY(guitest::modalHandled());
        QVERIFY(sounds.heard().empty());
    }

    void longMessageWrapsRightOfTheIcon() {
        // 80 * 5 - 1 = 399 characters once the last space is trimmed, with spaces at which the
        // label can break.
        const QString text = QString(QStringLiteral("word ")).repeated(80).trimmed();
        QRect iconRect, textRect;
        bool wraps = false;
        guitest::onNextModal([&](QWidget* modal) {
            auto* textLabel = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            auto* iconLabel = modal->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            QVERIFY(textLabel && iconLabel);
            // The flag alone would not prove wrapping, so the label must also be taller than two
            // lines of its font.
            wraps = textLabel->wordWrap() &&
                    textLabel->height() > 2 * textLabel->fontMetrics().height();
            // Both rectangles are taken before the key click closes the box; they share the box's
            // coordinates and so can be compared.
            iconRect = iconLabel->geometry();
            textRect = textLabel->geometry();
            QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        });
        platform::showMessage(MessageKind::Information, text, false);
        QVERIFY(guitest::modalHandled());
        QVERIFY(wraps);
        QVERIFY(iconRect.right() < textRect.left());
        QVERIFY(textRect.width() < QGuiApplication::primaryScreen()->geometry().width());
    }
};

DUOMIRA_GUI_TEST_MAIN(MessagesTest)
#include "tst_messages.moc"
