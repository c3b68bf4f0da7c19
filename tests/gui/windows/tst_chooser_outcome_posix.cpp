// The picture chooser's outcome: the flag and the result of each way of
// closing it, and that nothing is reset between openings.

#include "chooser_session.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/modal_result.h"
#include "platform/filectrls/directory_list_box.h"

#include <QLineEdit>

using chooser::clickRow;
using chooser::rowOf;
using chooser::type;

// Checks what each way of closing the modal picture chooser leaves in the flag, the modal result
// and the dialog. A test builds a new dialog, queues the user's actions with onNextModal and then
// blocks in showModal until those actions have closed it, so the handler must be queued first. The
// folder, the dialog and helpers such as inFolder() and preview() come from the private base,
// which init() and cleanup() start and finish around every data row. QObject must stay the first
// base, as moc requires.
class ChooserOutcomeTest : public QObject, chooser::Session {
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { finish(); }

    void outcomeOfEachWayOfClosing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("OK button") << "ok" << true;
        QTest::newRow("Cancel button") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("Enter in the file list") << "enter files" << true;
        QTest::newRow("Enter in the folder list") << "enter folders" << true;
    }
    void outcomeOfEachWayOfClosing() {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        TPicturedialog* d = dlg.get();
        // Starts from the opposite of the expected value, so the comparison after closing cannot
        // pass on a flag that nobody wrote. For Cancel it starts true, must be false at the
        // opening and must still be false at the end.
        PictureChosen = !chosen;
        bool resetAtOpening = false;
        guitest::onNextModal([&](QWidget* modal) {
            resetAtOpening = !PictureChosen && modal == d;
            // Besides selecting b.jpg, the click leaves the focus in the file list, which the
            // "enter files" case relies on.
            clickRow(d->FileListBox1, rowOf(d->FileListBox1, "b.jpg"));
            if (how == u"ok")
                QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            else if (how == u"cancel")
                QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
            else if (how == u"escape")
                type(d, Qt::Key_Escape);
            else if (how == u"close")
                d->close();
            else if (how == u"enter files")
                type(d, Qt::Key_Return);
            else if (how == u"enter folders") {
                d->DirectoryListBox1->setFocus();
                type(d, Qt::Key_Down); // highlight the first subfolder
                type(d, Qt::Key_Return);
            }
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(resetAtOpening);
        QCOMPARE(PictureChosen, chosen);
        QCOMPARE(result, chosen ? platform::mrOk : platform::mrCancel);
        QVERIFY(!d->isVisible());
        // Cancelling undoes neither the selection nor the preview: both checks hold for every row.
        // A caller therefore has to go by the flag or the result, not by whether a path is set.
        QCOMPARE(d->selectedPath(), inFolder("b.jpg"));
        QCOMPARE(preview(), QSize(227, 149));
        // Enter never opens a folder.
        QCOMPARE(d->DirectoryListBox1->directory(), folder->path());
    }

    void okAtOnceOnTheFirstOpeningChoosesNothing() {
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        QString focusAtOpening;
        guitest::onNextModal([&](QWidget*) {
            focusAtOpening = focusName();
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
        });
        showModal(dlg.get());
        QVERIFY(guitest::modalHandled());
        QCOMPARE(focusAtOpening, QStringLiteral("Edit1"));
        // OK sets the flag even with nothing selected, so a true flag can come with an empty
        // picture and an empty path.
        QVERIFY(PictureChosen);
        QVERIFY(dlg->previewPicture().isEmpty());
        QVERIFY(dlg->selectedPath().isEmpty());
    }

    void reopeningKeepsEverythingAsLeft() {
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        TPicturedialog* d = dlg.get();
        guitest::onNextModal([&](QWidget*) {
            clickRow(d->FileListBox1, rowOf(d->FileListBox1, "c.bmp"));
            type(d, Qt::Key_Return);
        });
        showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(PictureChosen);
        const QStringList entries = d->FileListBox1->entries();

        // Files that come while it is closed show only after a change of folder.
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", inFolder("new.jpg")));
        // Filled while the dialog is open, since the focus cannot be read after it has closed.
        // chosen starts true, the value refused below, so the check cannot pass on a default.
        struct {
            bool chosen = true;
            QString focus, edit, path;
            QStringList entries;
            QSize preview;
        } seen;
        guitest::onNextModal([&](QWidget*) {
            seen = {PictureChosen,
                    focusName(),
                    d->Edit1->text(),
                    d->selectedPath(),
                    d->FileListBox1->entries(),
                    preview()};
            type(d, Qt::Key_Escape);
        });
        showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(!seen.chosen);
        QCOMPARE(seen.focus, QStringLiteral("FileListBox1"));
        QCOMPARE(seen.edit, QStringLiteral("c.bmp"));
        QCOMPARE(seen.path, inFolder("c.bmp"));
        // new.jpg is in the folder by now, yet the list must equal the one taken before it was
        // copied.
        QCOMPARE(seen.entries, entries);
        QCOMPARE(seen.preview, QSize(128, 95));
        QVERIFY(!PictureChosen);
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserOutcomeTest)
#include "tst_chooser_outcome_posix.moc"
