// The picture chooser on a folder made by the test: its layout, what it lists,
// how selections load the preview, failed loads, the outcome flag and the
// selected path, and that nothing is reset between openings.

#include "chooser_fixture.h"
#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/base/native_path.h"
#include "platform/controls/bitbtn.h"
#include "platform/controls/image_view.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/graphics/file_reads.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/raster_pool.h"
#include "sound_recorder.h"
#include "support/jpeg/jpeg_crafted.h"
#include "support/jpeg/jpeg_writer.h"
#include <cstdlib>
#include <functional>
#include <set>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolTip>
#include <sys/stat.h>
#include <unistd.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

using chooser::clickRow;
using chooser::rowOf;
using chooser::type;

namespace {

using guitest::ShownBox;

// Records the next modal window, of any kind, and closes it as a window.
void recordNextBox(ShownBox& seen, int timeoutMs = 5000,
                   std::function<void(QWidget*)> whileShown = {}) {
    // Only arms the recorder: the box appears later, inside the step that provokes it, and that
    // step does not return until the box is closed. So call this before the step, and keep seen
    // alive until the box is done. whileShown runs with the box still up, for state that changes
    // once it is gone.
    guitest::captureNextBox(seen, {.key = Qt::Key_unknown,
                                   .timeoutMs = timeoutMs,
                                   .mustBeMessageBox = false,
                                   .whileShown = std::move(whileShown)});
}

// A file system under the chooser that truncates the file being read to half
// its size at its second read, after the size was taken and checked.
struct ShrinkingFile {
    // Static, because read() is handed over as a plain function address with no object behind it.
    // Both fields must therefore be set before the function is installed, and reads set back to 0
    // for each new file.
    static inline QByteArray path;
    static inline int reads = 0;
    static ssize_t read(int fd, void* buffer, size_t count, off_t offset) {
        // Counts the calls for whatever descriptor they come. The first read passes untouched; the
        // second cuts the file first, so a file of 1,000 bytes has 500 left when that read reaches
        // the disk.
        if (++reads == 2) {
            // A truncation that did not happen would let the load pass for
            // the wrong reason.
            struct stat info;
            if (::stat(path.constData(), &info) != 0 ||
                ::truncate(path.constData(), info.st_size / 2) != 0)
                std::abort();
        }
        // Past the new end this returns fewer bytes than asked for, or 0, just as a real file cut
        // by another program would.
        return ::pread(fd, buffer, count, offset);
    }
};

QSize pictureSize(const platform::Picture& p) {
    return {p.width(), p.height()};
}

} // namespace

// Tests the chooser against real files in a folder that init() makes anew for every data row.
// Tests that only need the dialog on screen call openChooser() and drive it directly; those about
// closing queue a handler with onNextModal and then block in showModal() until the handler closes
// the dialog. Message boxes are caught the same way, by a recorder armed before the step that
// raises them. PictureChosen is global, so init() clears it to keep one test from leaking into the
// next.
class ChooserTest : public QObject {
    Q_OBJECT

    std::unique_ptr<chooser::Folder> folder;
    // Built by each test, after makeFolder(), since the file list is read when the dialog is made.
    // cleanup() destroys it before the folder it lists.
    std::unique_ptr<TPicturedialog> dlg;
    // Started in init(), so that a test can show by an empty heard() that a warning came up
    // without a beep.
    guitest::SoundRecorder sounds;
    // Stands for the main window, which is active whenever the chooser is not.
    std::unique_ptr<QWidget> mainWindow;

    // The folder every test starts in. Listed: A.BMP 119 x 96, b.jpg 227 x 149,
    // c.bmp 128 x 95, empty.jpg, PHOTO.JPG 227 x 149, readonly.bmp 192 x 144,
    // text.bmp (not a picture). Not listed: a .jpeg, a dot file, a FIFO, links
    // to a FIFO and to endless devices (reading either would never end), folders.
    void makeFolder() {
        // A failed check returns from this function only. init() calls it last, so nothing else
        // runs on a half-made folder, and Qt Test skips the test function after a failure in
        // init().
        folder = std::make_unique<chooser::Folder>();
        QVERIFY(folder->isValid());
        // Names mix upper and lower case on purpose: A.BMP and PHOTO.JPG show that the extension
        // matches in either case and that the sorting ignores case.
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/vgl_6434_0018a.bmp", folder->file("A.BMP")));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", folder->file("b.jpg")));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/vgl_6548_0026a.bmp", folder->file("c.bmp")));
        QVERIFY(chooser::writeFile(folder->file("empty.jpg"), {}));
        QVERIFY(chooser::copyCorpus("edge/grayscale.jpg", folder->file("PHOTO.JPG")));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/shira_bird8.bmp", folder->file("readonly.bmp")));
        // Leaves the owner read access alone, so loading this file works only if the chooser opens
        // it without asking to write.
        QVERIFY(QFile::setPermissions(folder->file("readonly.bmp"), QFileDevice::ReadOwner));
        QVERIFY(chooser::writeFile(folder->file("text.bmp"), "This is not a picture.\n"));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", folder->file("x.jpeg")));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", folder->file(".hidden.jpg")));
        // Opening a FIFO for reading waits until somebody opens it for writing, which nobody does
        // here. A chooser that opened it in the plain way would hang the test rather than fail it.
        QCOMPARE(::mkfifo(QFile::encodeName(folder->file("pipe.jpg")).constData(), 0600), 0);
        // The target is relative, so it resolves inside the test's folder, to the FIFO made just
        // above. It checks that a link is judged by what it leads to and not by being a link.
        QVERIFY(QFile::link("pipe.jpg", folder->file("q.bmp")));
        QVERIFY(QFile::link("/dev/zero", folder->file("z.jpg")));
        QVERIFY(QFile::link("/dev/urandom", folder->file("u.bmp")));
        // A folder whose name ends like a picture's must not appear in the file list.
        QVERIFY(QDir(folder->path()).mkdir("Folder.bmp"));
        QVERIFY(QDir(folder->path()).mkdir("sub"));
    }
    void openChooser() {
        dlg = chooser::shownChooser();
        QVERIFY(dlg);
    }
    // The modal display as the program uses it. Offscreen, no window manager
    // hands the activation back when the chooser hides, so the test does.
    int showModal(TPicturedialog* d) {
        const int result = d->showModal();
        mainWindow->activateWindow();
        // Only warns, because the check macros of Qt Test return without a value and so cannot
        // stand in a function that returns int. The caller still gets the dialog's result.
        if (!QTest::qWaitForWindowActive(mainWindow.get()))
            qWarning("the main window did not become active again");
        return result;
    }
    // Looks the row up by name at each call, so tests do not depend on positions that shift when a
    // test adds files such as big1.jpg.
    int row(const char* name) const { return rowOf(dlg->FileListBox1, QString::fromUtf8(name)); }
    QString inFolder(const char* name) const { return folder->file(QString::fromUtf8(name)); }
    QSize preview() const { return pictureSize(dlg->previewPicture()); }
    QString focusName() const {
        // No widget has the focus when no window of the application is active. The empty name
        // returned then differs from every name the tests expect, so the comparison fails instead
        // of crashing.
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

private slots:
    void init() {
        sounds.start();
        PictureChosen = false;
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(200, 100);
        mainWindow->show();
        // The window has to be active before a chooser opens, so that showModal() has a window to
        // hand the activation back to.
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
        makeFolder();
    }
    void cleanup() {
        // The order matters: the dialog goes first, then the window behind it, then the folder on
        // disk. verifyCleanUp() comes last, when all that the test owned has been released.
        dlg.reset();
        mainWindow.reset();
        folder.reset();
        sounds.stop();
        guitest::verifyCleanUp();
    }

    void layoutFollowsTheDesign() {
        auto created = std::make_unique<TPicturedialog>();
        TPicturedialog* d = created.get();
        QVERIFY(chooser::startFolderShown(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("Choose Picture"));
        QCOMPARE(d->size(), QSize(424, 334));
        // Equal minimum and maximum sizes are how Qt expresses a window that the user cannot
        // resize.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        // Geometry is relative to the parent widget, so Image1 at 12, 16 is measured from the
        // corner of Panel1 and all the others from the dialog. Label3 is left out and has only its
        // position checked further down.
        const struct {
            QWidget* w;
            QRect geometry;
        } placed[] = {
            {d->Label1, {12, 12, 61, 13}},
            {d->Edit1, {12, 32, 129, 21}},
            {d->FileListBox1, {12, 56, 133, 265}},
            {d->Label2, {160, 12, 62, 13}},
            {d->DirectoryListBox1, {160, 56, 145, 217}},
            {d->Panel1, {316, 8, 101, 117}},
            {d->Image1, {12, 16, 77, 85}},
            {d->DriveComboBox1, {160, 304, 145, 19}},
            {d->Label4, {160, 280, 35, 13}},
            {d->BitBtn1, {316, 288, 89, 33}},
            {d->BitBtn2, {316, 248, 89, 33}},
        };
        for (const auto& p : placed) {
            if (qobject_cast<QLabel*>(p.w)) {
                // Labels size themselves to their text in the font at hand.
                QCOMPARE(p.w->pos(), p.geometry.topLeft());
                // The width and height in the table do not count for labels, since they vary with
                // the font. What must hold is that the label is exactly as large as its text asks
                // for.
                QCOMPARE(p.w->size(), p.w->sizeHint());
            } else {
                QCOMPARE(p.w->geometry(), p.geometry);
            }
            QCOMPARE(p.w->font().pixelSize(), 11);
            QVERIFY(p.w->font().bold());
            QCOMPARE(p.w->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(d->Image1->parentWidget(), d->Panel1);
        QCOMPARE(d->Label3->pos(), QPoint(160, 36));
        QCOMPARE(d->Label1->text(), QStringLiteral("File &Name:"));
        QCOMPARE(d->Label1->buddy(), d->Edit1);
        QCOMPARE(d->Label2->buddy(), d->DirectoryListBox1);
        QCOMPARE(d->Label4->text(), QStringLiteral("Dri&ve:"));
        QCOMPARE(d->Label4->buddy(), d->DriveComboBox1);
        QVERIFY(d->Edit1->isReadOnly());
        QCOMPARE(d->BitBtn1->text(), QStringLiteral("OK"));
        QVERIFY(d->BitBtn1->isDefault());
        QCOMPARE(d->BitBtn2->text(), QStringLiteral("Cancel"));
        QVERIFY(d->BitBtn2->property("cancel").toBool());
        QVERIFY(d->Image1->stretch());
        QCOMPARE(d->Panel1->focusPolicy(), Qt::NoFocus);

        // The one hint: over the panel, and over the picture, which shows its panel's.
        const QString hint = QStringLiteral("Double Click for Full Size");
        QCOMPARE(d->Panel1->toolTip(), hint);
        // findChildren() goes through all levels, so Image1 inside the panel is covered too. Its
        // own tool tip must be empty for the next step to prove anything.
        for (QWidget* w : d->findChildren<QWidget*>())
            if (w != d->Panel1) QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // With the 2 pixels of frame on each side the window is 338 high and ends at 285 + 338 =
        // 623, so this position holds only on a screen at least that high.
        QCOMPARE(d->pos(), QPoint(195, 285));
        // Image1 has no tool tip, so it ignores the event and Qt passes it on to the parent,
        // Panel1, whose hint then appears. Were the picture to accept the event, no hint would
        // show.
        QHelpEvent overPicture(QEvent::ToolTip, QPoint(5, 5), d->Image1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d->Image1, &overPicture);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
        // Moved by the user, it opens there next time.
        d->hide();
        // Moved while hidden, so the check after show() proves that showing does not put the
        // window back at 195, 285.
        d->move(300, 200);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->pos(), QPoint(300, 200));
    }

    // The preview panel draws its own face: laid over anything dark, its empty
    // parts show the dialog's colour, not what lies below.
    void previewPanelIsOpaque() {
        openChooser();
        QWidget* panel = dlg->Panel1;
        QPixmap below(panel->size());
        below.fill(Qt::black);
        // DrawWindowBackground is left out of the flags because with it Qt would fill the
        // background itself. This way, whatever the panel fails to paint stays black and is caught
        // below.
        panel->render(&below, {}, {}, QWidget::DrawChildren);
        const QImage shot = below.toImage();
        const QColor face = dlg->palette().color(QPalette::Window);
        // All three points lie outside the picture, which covers x from 12 to 88 and y from 16 to
        // 100 in the panel: one near the left corner, one above the picture and one beyond its
        // lower right corner.
        for (const QPoint at : {QPoint(5, 5), QPoint(50, 8), QPoint(95, 110)})
            QCOMPARE(shot.pixelColor(at), face);
    }

    void listsThePictureFilesOfTheCurrentFolder() {
        openChooser();
        // Sorting ignores case: by byte value PHOTO.JPG would come before b.jpg, but here it
        // stands between empty.jpg and readonly.bmp. empty.jpg and text.bmp are listed although
        // they hold no picture, since entries are chosen by name and kind of file and not by
        // content.
        QCOMPARE(dlg->FileListBox1->entries(),
                 QStringList({"A.BMP", "b.jpg", "c.bmp", "empty.jpg", "PHOTO.JPG", "readonly.bmp",
                              "text.bmp"}));
        // Both lists and the current directory of the process have to agree, so opening the
        // chooser on a folder goes together with a process-wide setting.
        QCOMPARE(dlg->FileListBox1->directory(), folder->path());
        QCOMPARE(dlg->DirectoryListBox1->directory(), folder->path());
        QCOMPARE(QDir::currentPath(), folder->path());
        QCOMPARE(dlg->FileListBox1->selectedRow(), -1);
        // While nothing is selected the name box shows the filter, so its text is not always the
        // name of a file.
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("*.bmp;*.jpg"));
        QVERIFY(dlg->previewPicture().isEmpty());
        QVERIFY(dlg->selectedPath().isEmpty());
        // Each row starts with the document glyph.
        QVERIFY(!dlg->FileListBox1->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        QCOMPARE(dlg->FileListBox1->sizeHintForRow(0), 16);
    }

    void clicksAndKeysLoadEveryFileSelected() {
        openChooser();
        // Counts selections through the whole test: two clicks on A.BMP, then Down, End and Up
        // make 5; another Up and the first Home make 7, and the second Home adds none.
        QSignalSpy notified(dlg->FileListBox1, &platform::FileListBox::selectionClick);
        clickRow(dlg->FileListBox1, row("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        QCOMPARE(dlg->Edit1->selectedText(), QStringLiteral("A.BMP"));
        QCOMPARE(dlg->selectedPath(), inFolder("A.BMP"));

        // The selected entry clicked again is read again.
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/vgl_6548_0026a.bmp", inFolder("A.BMP")));
        // The file now holds the content of c.bmp under its old name, so the size goes from 119 x
        // 96 to 128 x 95 only if the click reads the disk again, though the selection has not
        // changed.
        clickRow(dlg->FileListBox1, row("A.BMP"));
        QCOMPARE(preview(), QSize(128, 95));

        // Every key that moves the selection loads.
        QCOMPARE(focusName(), QStringLiteral("FileListBox1"));
        type(dlg.get(), Qt::Key_Down);
        QCOMPARE(preview(), QSize(227, 149));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("b.jpg"));
        ShownBox warning;
        // Has to be armed before the End key: loading text.bmp fails within the key's own handling
        // and the warning blocks there until it is closed.
        recordNextBox(warning);
        type(dlg.get(), Qt::Key_End);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("text.bmp"));
        type(dlg.get(), Qt::Key_Up);
        // The failed load in between does not stop the keys: Up goes from text.bmp to readonly.bmp
        // and loads it as usual.
        QCOMPARE(preview(), QSize(192, 144));
        QCOMPARE(dlg->selectedPath(), inFolder("readonly.bmp"));
        QCOMPARE(notified.count(), 5);
        type(dlg.get(), Qt::Key_Up);
        type(dlg.get(), Qt::Key_Home);
        type(dlg.get(), Qt::Key_Home); // moves nothing: no notification
        QCOMPARE(notified.count(), 7);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        // The End key's text.bmp warned once, without a beep.
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QVERIFY(sounds.heard().empty());
    }

    void onlyTheLeftButtonSelects_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("how");
        // Two buttons with three gestures each give six rows, named like "right double click".
        for (const auto& [button, name] :
             {std::pair{Qt::RightButton, "right"}, std::pair{Qt::MiddleButton, "middle"}}) {
            for (const char* how : {"click", "double click", "drag"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, how))) << button << how;
        }
    }
    void onlyTheLeftButtonSelects() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, how);
        openChooser();
        platform::FileListBox* list = dlg->FileListBox1;
        QSignalSpy notified(list, &platform::FileListBox::selectionClick);
        clickRow(list, row("A.BMP"));
        QCOMPARE(notified.count(), 1);
        // Taken with A.BMP selected. Comparing pixels at the end also catches a highlight that
        // moved on screen while the selection in the model stayed.
        const QImage before = list->grab().toImage();

        QWidget* rows = list->viewport();
        const QPoint b = chooser::rowCentre(list, row("b.jpg"));
        if (how == u"click") {
            QTest::mouseClick(rows, button, {}, b);
        } else if (how == u"double click") {
            QTest::mouseDClick(rows, button, {}, b);
        } else {
            // The drag is pressed on b.jpg and released on c.bmp, so neither the row under the
            // press nor the one under the release may become selected.
            QTest::mousePress(rows, button, {}, b);
            QTest::mouseMove(rows, chooser::rowCentre(list, row("c.bmp")));
            QTest::mouseRelease(rows, button, {}, chooser::rowCentre(list, row("c.bmp")));
        }
        // Runs the events still waiting, so that a selection made late would show up before the
        // checks.
        QTest::qWait(0);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(list->entry(list->selectedRow()), QStringLiteral("A.BMP"));
        // An item view keeps its current row apart from its selected rows, and the wrong button
        // could move one without the other. Both must still be A.BMP.
        QCOMPARE(list->currentIndex().row(), row("A.BMP"));
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
        QCOMPARE(list->grab().toImage(), before); // no highlight moved on screen
    }

    void firstKeyWithoutSelectionSelectsTheFirstEntry() {
        openChooser();
        dlg->FileListBox1->setFocus();
        // Down selects row 0 here and does not step past it to b.jpg: with selectedRow() at -1,
        // the key has no row to move from.
        type(dlg.get(), Qt::Key_Down);
        QCOMPARE(dlg->FileListBox1->entry(dlg->FileListBox1->selectedRow()),
                 QStringLiteral("A.BMP"));
        QCOMPARE(preview(), QSize(119, 96));
    }

    void previewIsThePictureStretchedTo77By85() {
        openChooser();
        clickRow(dlg->FileListBox1, row("b.jpg"));
        QCOMPARE(preview(), QSize(227, 149));
        const QImage shown = dlg->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The expected image is made from the same source by plain scaling that ignores the
        // proportions: 227 x 149 becomes 77 x 85. Both sides are converted to RGB32 because QImage
        // treats images of different formats as unequal. FastTransformation matters as well, since
        // smoothing would change the pixels.
        const QImage expected = dlg->previewPicture()
                                    .drawable()
                                    .scaled(77, 85, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(77, 85));
        QCOMPARE(shown, expected);
    }

    void failedLoadWarnsKeepsThePreviewAndMovesTheSelection_data() {
        // A byte array and not a string, because the Latin-1 name is not valid UTF-8 and must
        // reach the file system byte for byte.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text file named .bmp") << QByteArray("text.bmp");
        QTest::newRow("file deleted after listing") << QByteArray("c.bmp");
        // Listed, shown with replacement characters, and named by its own bytes.
        QTest::newRow("text file named in Latin-1") << QByteArray("t\xe9xt\xff.bmp");
    }
    void failedLoadWarnsKeepsThePreviewAndMovesTheSelection() {
        QFETCH(QByteArray, bytes);
        const QString name = platform::fromNativePath(bytes);
        const QString shown = platform::displayPath(name);
        // The two forms differ only for the Latin-1 name, so only that file is made here; the
        // others come from makeFolder(). It must be written before the chooser opens, or it would
        // not be listed.
        if (name != shown) QVERIFY(chooser::writeFile(folder->file(name), "Not a picture.\n"));
        openChooser();
        // Done for every row after the list was read, so c.bmp keeps its entry with no file behind
        // it. Only the "deleted" row clicks on it.
        QFile::remove(folder->file("c.bmp"));
        clickRow(dlg->FileListBox1, row("A.BMP"));
        // The cache key changes whenever an image is replaced or altered. An equal key after the
        // failed load therefore shows that the preview kept its very image and did not load A.BMP
        // again.
        const qint64 before = dlg->previewPicture().drawable().cacheKey();

        ShownBox warning;
        QString fileEditText;
        // Read while the warning is up, when the box still names the file selected before. The
        // order is thus: load, warn, and only then write the new name.
        recordNextBox(warning, 5000, [&](QWidget*) { fileEditText = dlg->Edit1->text(); });
        clickRow(dlg->FileListBox1, rowOf(dlg->FileListBox1, shown));
        QVERIFY(guitest::modalHandled());
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral("Cannot load this file"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(fileEditText, QStringLiteral("A.BMP")); // rewritten after the handler
        QVERIFY(sounds.heard().empty());

        QCOMPARE(dlg->previewPicture().drawable().cacheKey(), before);
        QCOMPARE(dlg->Edit1->text(), shown);
        // Compared as native bytes, because the displayed name has lost the original ones. A path
        // built from what the list shows would not find the Latin-1 file.
        QCOMPARE(platform::toNativePath(dlg->selectedPath()),
                 platform::toNativePath(folder->path()) + '/' + bytes);
    }

    // Entries that the list showed as pictures and that are something else by
    // the time they are clicked, or files made to exhaust time or memory.
    void hostileEntryWarnsAndTheChooserStillAnswers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("title"); // Warning: the chooser's; Duomira: the error display
        QTest::addColumn<QString>("text");
        const QString cannot = QStringLiteral("Cannot load this file");
        // The error display ends its text with a full stop.
        const auto jpegError = [](int code) { return QStringLiteral("JPEG error #%1.").arg(code); };
        QTest::newRow("replaced by a FIFO") << "c.bmp"
                                            << "fifo"
                                            << "Warning" << cannot;
        QTest::newRow("replaced by a link to /dev/zero") << "b.jpg"
                                                         << "zero"
                                                         << "Warning" << cannot;
        QTest::newRow("sparse 6 GB bitmap") << "c.bmp"
                                            << "sparse"
                                            << "Warning" << cannot;
        QTest::newRow("sparse JPEG file over 1 GiB") << "b.jpg"
                                                     << "large"
                                                     << "Warning" << cannot;
        QTest::newRow("bitmap that shrinks while it is read") << "c.bmp"
                                                              << "shrinks"
                                                              << "Warning" << cannot;
        QTest::newRow("JPEG file that shrinks while it is read") << "b.jpg"
                                                                 << "shrinks"
                                                                 << "Warning" << cannot;
        QTest::newRow("1,000 empty scans") << "b.jpg"
                                           << "scans"
                                           << "Duomira" << jpegError(JERR_BAD_SCAN_SCRIPT);
        QTest::newRow("progressive CMYK frame") << "b.jpg"
                                                << "cmyk"
                                                << "Duomira" << jpegError(JERR_NO_BACKING_STORE);
    }
    // The expected title tells where a failure surfaces. Trouble in reading the file shows at the
    // load, as the chooser's own warning, and the old preview stays. Trouble in decoding a JPEG
    // file shows when the preview first paints, through the error display, and by then the new
    // picture has taken the old one's place.
    void hostileEntryWarnsAndTheChooserStillAnswers() {
        QFETCH(QString, name);
        QFETCH(QString, make);
        QFETCH(QString, title);
        QFETCH(QString, text);
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        TPicturedialog* d = dlg.get();
        const QString path = folder->file(name);
        const QByteArray local = QFile::encodeName(path);
        qint64 before = 0;
        ShownBox seen;
        // Set inside the handler and checked after showModal(), because a check that fails in the
        // handler only leaves the handler. The box over the chooser is asked for there, and the
        // chooser's own handler after the dialog has closed.
        bool boxDone = false;
        // The read function is shared by the whole process. The guard takes the test's own out on
        // every way out of the function, including the early return of a failed check.
        const auto readsRestored = qScopeGuard([] { platform::setPositionalRead(nullptr); });
        guitest::onNextModal([&](QWidget*) {
            clickRow(d->FileListBox1, row("A.BMP"));
            before = d->previewPicture().drawable().cacheKey();
            // The list was read when the chooser was made: replace the entry now.
            QVERIFY(QFile::remove(path));
            if (make == u"fifo") {
                QCOMPARE(::mkfifo(local.constData(), 0600), 0);
            } else if (make == u"zero") {
                QCOMPARE(::symlink("/dev/zero", local.constData()), 0);
            } else if (make == u"sparse" || make == u"large") {
                QVERIFY(chooser::writeFile(path, make == u"large" ? "\xFF\xD8\xFF\xE0" : ""));
                // truncate() makes the file longer without storing the gap, so these sizes cost
                // hardly any disk space: 1,073,741,825 bytes for "large", one more than 1 GiB, and
                // 6,442,450,944 for "sparse". The shift needs qint64, since 6 << 30 does not fit
                // in a 32-bit int.
                const qint64 size = make == u"large" ? (qint64(1) << 30) + 1 : qint64(6) << 30;
                QCOMPARE(::truncate(local.constData(), off_t(size)), 0);
            } else if (make == u"shrinks") {
                QVERIFY(chooser::copyCorpus(name == u"c.bmp" ? "libjpeg-turbo/vgl_6548_0026a.bmp"
                                                             : "libjpeg-turbo/testorig.jpg",
                                            path));
                ShrinkingFile::path = local;
                // The count is left over from the row before, and from any number but 0 the cut
                // would come at the wrong read or not at all.
                ShrinkingFile::reads = 0;
                // Installed only now, after A.BMP has been loaded, so that the reads counted are
                // those of the replaced file.
                platform::setPositionalRead(&ShrinkingFile::read);
            } else if (make == u"scans") {
                QVERIFY(chooser::writeFile(
                    path, testsupport::progressiveEmptyScans(16384, 16384, 1, 1000)));
            } else {
                // 16384 x 16384 is 268,435,456 pixels, here in four components. A progressive
                // frame needs its coefficients kept for the whole image, and the row expects
                // libjpeg to refuse for want of backing store instead of taking the memory.
                QVERIFY(chooser::writeFile(path,
                                           testsupport::progressiveEmptyScans(16384, 16384, 4, 1)));
            }
            // A second recorder, armed inside the handler of the first: the chooser is already
            // modal, and the box will open on top of it. Two minutes leave room for slow decoding.
            recordNextBox(seen, 120000);
            clickRow(d->FileListBox1, row(qPrintable(name)));
            // A JPEG file fails at its first drawing, when the preview paints.
            QTRY_VERIFY_WITH_TIMEOUT((boxDone = guitest::modalHandled()), 120000);
            // The point of the test: after the box is gone, the chooser must still take a key and
            // close with mrCancel.
            type(d, Qt::Key_Escape);
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(boxDone);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(result, platform::mrCancel);
        QVERIFY(!PictureChosen);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->Edit1->text(), name);
        // Two end states. After a warning the preview is still the image of A.BMP, by its cache
        // key. After a JPEG error it is the new picture, which knows its size of 16384 x 16384 but
        // has no image to draw.
        if (title == u"Warning") {
            QCOMPARE(d->previewPicture().drawable().cacheKey(), before);
        } else { // the preview holds the picture whose drawing failed, drawing nothing
            QCOMPARE(preview(), QSize(16384, 16384));
            QVERIFY(d->previewPicture().drawable().isNull());
        }
    }

    void previewRastersAreReusedOnlyWhenNothingElseHoldsThem_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("JPEG files (the raster made at the first drawing)") << "jpg";
        QTest::newRow("bitmaps (the raster made at the load)") << "bmp";
    }
    // Browsing pictures of one size: a preview's raster serves a later
    // preview once nothing else holds it, never while another copy of its
    // picture does (as the main window's does once the picture is taken), and
    // a picture decoded into a raster that held another gives the pixels it
    // gives in fresh memory.
    void previewRastersAreReusedOnlyWhenNothingElseHoldsThem() {
        QFETCH(QString, extension);
        const QStringList names = {"big1." + extension, "big2." + extension};
        for (int i = 0; i < 2; ++i) { // 4.8 MB as a raster: large enough to be kept
            // The index gives the two files different pixels everywhere but along a few lines: at
            // x 10, y 20 the first has 10, 40, 30 and the second 20, 20, 30. Remains of one
            // picture in a reused raster would therefore show in the comparison.
            QImage image(1200, 1000, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(x * (i + 1), y * (2 - i), (x ^ y) & 0xff));
            if (extension == u"jpg")
                QVERIFY(chooser::writeFile(folder->file(names[i]), testsupport::encodeJpeg(image)));
            else
                QVERIFY(image.save(folder->file(names[i]), "bmp"));
        }
        openChooser();
        QElapsedTimer sinceKept;
        // Returns a QImage that shares the preview's raster, so a caller who keeps it also holds
        // that raster. The timer starts before the click, so that at the end it covers the last
        // selection together with its decoding.
        const auto select = [&](const QString& name) {
            sinceKept.restart();
            clickRow(dlg->FileListBox1, rowOf(dlg->FileListBox1, name));
            dlg->Image1->grab(); // the preview's drawing decodes a JPEG picture
            return dlg->previewPicture().drawable();
        };
        // The returned image is dropped at once, which leaves the preview and, from the next line
        // on, held as the holders of the raster.
        select(names[0]);
        const platform::Picture held = dlg->previewPicture();
        // A deep copy, here and for second: an ordinary copy of the QImage would share the raster
        // and keep it from ever being reused.
        const QImage first = held.drawable().copy();
        const QImage second = select(names[1]).copy();
        // Addresses can be compared here because both rasters are alive at the same time. held
        // must also still have its old pixels, which shows that the second load did not write into
        // its raster.
        QVERIFY(held.drawable().constBits() != dlg->previewPicture().drawable().constBits());
        QVERIFY(held.drawable() == first);

        // Now nothing else holds the preview's raster: the next two
        // selections may take a raster that held the other picture. A raster
        // is told by its serial number (the high half of its cache key), not by
        // its address, which fresh memory may have again.
        const auto serial = [](const QImage& image) { return image.cacheKey() >> 32; };
        // Starts with the raster of the second picture, on show now. The one in held is left out,
        // as it may not be reused.
        std::set<qint64> rasters = {serial(dlg->previewPicture().drawable())};
        bool reused = false;
        for (int i = 0; i < 2; ++i) {
            const QImage shown = select(names[i]);
            QVERIFY(shown == (i == 0 ? first : second));
            // Looked up before it is inserted, or every raster would count as its own predecessor.
            // shown ends with each round, so it does not hold the raster during the next
            // selection.
            reused = reused || rasters.count(serial(shown)) > 0;
            rasters.insert(serial(shown));
        }
        // A raster is kept for a moment: a machine too busy to select the next
        // file within it takes fresh memory, rightly.
        if (sinceKept.elapsed() < platform::kRasterKeptMs / 2)
            QVERIFY2(reused, "no preview took a raster of an earlier one");
        QVERIFY(held.drawable() == first);
    }

    void emptyJpegReportsItsErrorOnceAtTheFirstDrawing() {
        openChooser();
        clickRow(dlg->FileListBox1, row("A.BMP"));
        ShownBox error;
        // Armed before the click, because the error may come as soon as the preview paints. The
        // load itself accepts the empty file, so the box is awaited with QTRY_VERIFY and not
        // expected at the click.
        recordNextBox(error);
        clickRow(dlg->FileListBox1, row("empty.jpg"));
        QTRY_VERIFY(guitest::modalHandled());
        QCOMPARE(error.title, QStringLiteral("Duomira")); // the error display, no warning
        QVERIFY2(error.text.startsWith(QStringLiteral("JPEG error #")), qPrintable(error.text));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("empty.jpg"));

        ShownBox again;
        // The recorder waits 300 ms and the test 400, so it has given up by the time of the check.
        // Two further drawings in that time must raise no second box.
        recordNextBox(again, 300);
        dlg->Image1->repaint();
        dlg->Image1->grab();
        QTest::qWait(400);
        QVERIFY(!guitest::modalHandled());
        QVERIFY(again.title.isEmpty());
    }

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
        // Each row begins with the wrong value. OK starts at false and has to end true; Escape
        // starts at true and has to be cleared, which resetAtOpening already sees before any key
        // is sent.
        PictureChosen = !chosen;
        bool resetAtOpening = false;
        guitest::onNextModal([&](QWidget* modal) {
            resetAtOpening = !PictureChosen && modal == d;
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
                // Takes the focus away from the file list. Return must then act as OK from here
                // too, and neither open the highlighted folder nor drop the selection of b.jpg.
                d->DirectoryListBox1->setFocus();
                type(d, Qt::Key_Down); // highlight the first subfolder
                type(d, Qt::Key_Return);
            }
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QVERIFY(resetAtOpening);
        QCOMPARE(PictureChosen, chosen);
        // Escape and the close box have no result of their own: both must come back as mrCancel,
        // like the Cancel button.
        QCOMPARE(result, chosen ? platform::mrOk : platform::mrCancel);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->selectedPath(), inFolder("b.jpg"));
        QCOMPARE(preview(), QSize(227, 149));
        // Enter never opens a folder.
        QCOMPARE(d->DirectoryListBox1->directory(), folder->path());
    }

    // A click on the face, a label or the preview leaves the focus on Cancel,
    // so Enter and Space press Cancel, not OK.
    void clickWhereNoControlIsKeepsTheFocus_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QPoint>("at"); // in the area
        QTest::addColumn<int>("key");
        // Eight places with two keys each give 16 rows. The two points on the face lie in gaps of
        // the layout: x 152 between the file list, which ends at 145, and the folder list from
        // 160; x 310 between 305 and the panel at 316. The point in Panel1 is above and left of
        // the picture.
        const struct {
            const char* area;
            QPoint at;
        } areas[] = {
            {"", {152, 150}}, // the dialog's face between the two lists
            {"", {310, 200}},   {"Label1", {5, 5}}, {"Label2", {5, 5}},   {"Label3", {2, 2}},
            {"Label4", {5, 5}}, {"Panel1", {4, 4}}, {"Image1", {38, 42}},
        };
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
        clickRow(d->FileListBox1, rowOf(d->FileListBox1, "b.jpg"));
        // Collects the text of each button that is clicked, in order. Comparing the whole list
        // shows that Cancel was pressed exactly once and OK not at all.
        QStringList pressed;
        for (auto* b : {d->BitBtn1, d->BitBtn2})
            connect(b, &QAbstractButton::clicked, this, [&pressed, b] { pressed << b->text(); });
        QString focusAfterClick;
        guitest::onNextModal([&](QWidget*) {
            d->BitBtn2->setFocus();
            // An empty name stands for the dialog itself, since its face is no child widget that
            // could be looked up.
            QWidget* target = area.isEmpty() ? d : d->findChild<QWidget*>(area);
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            // Taken before the key is sent, as the key is expected to close the dialog and with it
            // the focus is lost.
            focusAfterClick = focusName();
            type(d, Qt::Key(key));
            // Without this, a key that pressed nothing would leave showModal() waiting for ever;
            // closing lets the test fail on the empty list.
            if (d->isVisible()) d->close(); // the key pressed nothing
        });
        const int result = showModal(d);
        QVERIFY(guitest::modalHandled());
        QCOMPARE(focusAfterClick, QStringLiteral("BitBtn2"));
        QCOMPARE(pressed, QStringList{QStringLiteral("Cancel")});
        QCOMPARE(result, int(platform::mrCancel));
        QVERIFY(!PictureChosen);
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
        // The flag stands for the way of closing, so it is true although no file was selected.
        // Whoever reads it must also expect an empty picture.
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
        // Holds what the handler sees at the second opening. chosen begins as true so that a
        // handler that never ran cannot satisfy the check that the flag was cleared.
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
        // The first opening of a new dialog puts the focus on Edit1; a later one returns it to the
        // control that had it at closing, here the list that received Return.
        QCOMPARE(seen.focus, QStringLiteral("FileListBox1"));
        QCOMPARE(seen.edit, QStringLiteral("c.bmp"));
        QCOMPARE(seen.path, inFolder("c.bmp"));
        QCOMPARE(seen.entries, entries);
        QCOMPARE(seen.preview, QSize(128, 95));
        // The second opening ended with Escape, so the flag is false again although c.bmp is still
        // selected: it speaks for the latest opening only.
        QVERIFY(!PictureChosen);
    }

    void keysMoveTheFocus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("to");
        const int none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier;
        // from and to stand side by side to be read as a move, but the columns were added as from,
        // key, mods, to, and the loop below must stream the values in that order. The first six
        // rows make one full round with Tab. A letter needs Alt in the lists and the name box, but
        // works alone on a button.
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
        // The name gives the key in decimal and the modifiers in hexadecimal: Alt+N from the file
        // list is "FileListBox1 78+8000000".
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
        // Makes sure that the focus really started there, since several rows expect it to stay and
        // would otherwise prove nothing.
        QCOMPARE(focusName(), from);
        type(dlg.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(focusName(), to);
        // A key that moves the focus, or is kept by its control, must not press OK or Cancel on
        // the way.
        QVERIFY(dlg->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserTest)
#include "tst_chooser_posix.moc"
