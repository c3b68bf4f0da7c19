// The picture chooser's keys: Tab, Shift+Tab and the access keys move the
// focus, and a click where no control is leaves it where it was.

#include "chooser_session.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/modal_result.h"

#include <QAbstractButton>

using chooser::clickRow;
using chooser::rowOf;
using chooser::type;

// Drives the chooser with real clicks and keys, in two tests that each take their rows from the
// function of the same name ending in _data. The click test runs the dialog modally, so its steps
// sit in a handler that acts while showModal waits, and what it records is compared afterwards.
// The key test opens the dialog through openChooser and checks the focus directly. Both work on
// the dlg inherited from the session, which init and cleanup start and finish around every row.
class ChooserKeysTest : public QObject, chooser::Session {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    // A click on the face, a label or the preview leaves the focus on Cancel,
    // so Enter and Space press Cancel, not OK.
    void clickWhereNoControlIsKeepsTheFocus_data() {
        // The object name of the widget to click, or empty for the dialog itself.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QPoint>("at"); // in the area
        QTest::addColumn<int>("key");
        const struct {
            const char* area;
            QPoint at;
        } areas[] = {
            {"", {152, 150}}, // the dialog's face between the two lists
            {"", {310, 200}},   {"Label1", {5, 5}}, {"Label2", {5, 5}},   {"Label3", {2, 2}},
            {"Label4", {5, 5}}, {"Panel1", {4, 4}}, {"Image1", {38, 42}},
        };
        // Eight points with two keys each make 16 rows. The point is part of the name, as in "face
        // 152,150 Enter", which keeps the two face rows apart.
        for (const auto& a : areas)
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space)})
                QTest::addRow("%s %d,%d %s", *a.area ? a.area : "face", a.at.x(), a.at.y(),
                              key == Qt::Key_Space ? "Space" : "Enter")
                    << QString::fromUtf8(a.area) << a.at << key;
    }
    void clickWhereNoControlIsKeepsTheFocus() {
        QFETCH(QString, area);
        QFETCH(QPoint, at);
        QFETCH(int, key);
        dlg = std::make_unique<TPicturedialog>();
        TPicturedialog* d = dlg.get();
        // A picture file is selected first, so the final check of PictureChosen is made with
        // something to choose.
        clickRow(d->FileListBox1, rowOf(d->FileListBox1, "b.jpg"));
        QStringList pressed;
        for (auto* b : {d->BitBtn1, d->BitBtn2})
            connect(b, &QAbstractButton::clicked, this, [&pressed, b] { pressed << b->text(); });
        QString focusAfterClick;
        // Must be set before showModal, which returns only once the dialog has closed.
        guitest::onNextModal([&](QWidget*) {
            d->BitBtn2->setFocus();
            QWidget* target = area.isEmpty() ? d : d->findChild<QWidget*>(area);
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            // Kept for later rather than compared here: a failed QCOMPARE would return from the
            // lambda alone and leave the dialog running.
            focusAfterClick = focusName();
            type(d, Qt::Key(key));
            // Ends the modal run even then, so the row fails on the empty list of presses instead
            // of hanging.
            if (d->isVisible()) d->close(); // the key pressed nothing
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(focusAfterClick, QStringLiteral("BitBtn2"));
        QCOMPARE(pressed, QStringList{QStringLiteral("Cancel")});
        QCOMPARE(result, int(platform::mrCancel));
        QVERIFY(!PictureChosen);
    }

    // The six Tab rows make one full round. Access keys work with Alt from anywhere tried here,
    // and without it from the buttons; the directory list and the edit box keep plain letters.
    void keysMoveTheFocus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("to");
        const int none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
        const struct {
            const char *from, *to;
            int key, mods;
        } rows[] = {
            {"Edit1", "FileListBox1", Qt::Key_Tab, none},
            {"FileListBox1", "DirectoryListBox1", Qt::Key_Tab, none},
            {"DirectoryListBox1", "DriveComboBox1", Qt::Key_Tab, none},
            {"DriveComboBox1", "BitBtn1", Qt::Key_Tab, none},
            {"BitBtn1", "BitBtn2", Qt::Key_Tab, none},
            {"BitBtn2", "Edit1", Qt::Key_Tab, none},
            {"Edit1", "BitBtn2", Qt::Key_Backtab, shift},
            {"FileListBox1", "Edit1", Qt::Key_N, alt},
            {"Edit1", "DirectoryListBox1", Qt::Key_D, alt},
            {"FileListBox1", "DriveComboBox1", Qt::Key_V, alt},
            {"BitBtn1", "Edit1", Qt::Key_N, none},
            {"BitBtn2", "DirectoryListBox1", Qt::Key_D, none},
            {"BitBtn1", "DriveComboBox1", Qt::Key_V, none},
            {"DirectoryListBox1", "DirectoryListBox1", Qt::Key_N, none},
            // The read-only file-name box takes no typed letters, yet they stay its own.
            {"Edit1", "Edit1", Qt::Key_D, none},
            {"Edit1", "Edit1", Qt::Key_V, shift},
        };
        // Values go in column order, with the target last, unlike the struct. Alt+N from the file
        // list is named "FileListBox1 78+8000000".
        for (const auto& r : rows)
            QTest::addRow("%s %d+%x", r.from, r.key, r.mods)
                << QString::fromUtf8(r.from) << r.key << r.mods << QString::fromUtf8(r.to);
    }
    void keysMoveTheFocus() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, to);
        openChooser();
        dlg->findChild<QWidget*>(from)->setFocus();
        // Proves the starting point, so a row cannot pass because the focus was elsewhere already.
        QCOMPARE(focusName(), from);
        type(dlg.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(focusName(), to);
        QVERIFY(dlg->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserKeysTest)
#include "tst_chooser_keys_posix.moc"
