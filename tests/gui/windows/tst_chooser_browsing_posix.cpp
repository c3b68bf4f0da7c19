// Browsing in the picture chooser on folders made by the test: the folder
// list, opening folders, refused changes, the folder label and the drive box.

#include "chooser_fixture.h"
#include "gui_test.h"
#include "message_box.h"
#include "modal.h"
#include "platform/base/native_path.h"
#include "platform/controls/bitbtn.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/filectrls/folder_label.h"
#include "platform/filectrls/mounted_volumes.h"
#include "platform/filectrls/row_delegate.h"
#include "platform/graphics/picture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

using chooser::clickRow;
using chooser::doubleClickRow;
using chooser::rowOf;
using chooser::type;

namespace {

// Runs action and returns the text of the error display it caused, if any.
QString errorShownBy(const std::function<void()>& action) {
    guitest::ShownBox box;
    // Set up before the action, because a modal window runs its own event loop inside it and the
    // action returns only once the window is closed. The wait below is longer than this timeout,
    // 2000 ms against 1000, so the capture has given up before the wait does. Windows other than
    // message boxes are let through so that they can be reported as such.
    guitest::captureNextBox(box,
                            {.key = Qt::Key_unknown, .timeoutMs = 1000, .mustBeMessageBox = false});
    action();
    // Until the window was handled or the wait gave up, so that nothing writes
    // to box once it is gone; the caller's comparison reports a missing window.
    (void)QTest::qWaitFor([] { return guitest::modalHandled(); }, 2000);
    if (box.title.isEmpty()) return {}; // no window came
    // Only a critical message box under the program's title counts as the error display. Anything
    // else gives the text below, which matches no expected error and puts the window's title into
    // the failure report.
    if (box.messageBox && box.title == u"Duomira" && box.icon == QMessageBox::Critical)
        return box.text;
    return QStringLiteral("(another box: %1)").arg(box.title);
}

// Asks the model and not the painted view, so a row can be checked even when it is scrolled out of
// sight.
QVariant rowData(const QAbstractItemView* view, int row, int role) {
    return view->model()->index(row, 0).data(role);
}

// A row without a glyph gives a null image, and two null images compare equal; check for null
// before comparing glyphs.
QImage glyphOf(const QAbstractItemView* view, int row) {
    return qvariant_cast<QImage>(rowData(view, row, Qt::DecorationRole));
}

} // namespace

// Each test makes its folders below a fresh temporary one, makes one of them the process's current
// folder and opens the chooser, which starts there. It then acts on the folder list or the drive
// box and checks that the folder list, the file list, the label and the process's current folder
// agree, since a change of folder has to reach all four.
class ChooserBrowsingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<chooser::Folder> folder;
    // Declared after folder, so that the chooser is destroyed before its folder even if cleanup()
    // did not run.
    std::unique_ptr<TPicturedialog> dlg;

    QString at(const QString& relative) const { return folder->file(relative); }
    // mkpath makes the missing parents and accepts a folder that exists, so naming the innermost
    // folders is enough.
    void makeDirs(const QStringList& relatives) {
        for (const QString& r : relatives)
            QVERIFY(QDir().mkpath(at(r)));
    }
    // The current folder has to be set before the chooser is created, as that is how it learns
    // where to start. at(".") stands for the test's own folder.
    void openChooserIn(const QString& relative) {
        QVERIFY(QDir::setCurrent(at(relative)));
        dlg = chooser::shownChooser();
        QVERIFY(dlg);
    }
    // Full paths and not the names shown, so that one comparison checks both the order of the rows
    // and where each leads.
    QStringList folderRows() const {
        QStringList rows;
        for (int i = 0; i < dlg->DirectoryListBox1->count(); ++i)
            rows << dlg->DirectoryListBox1->rowFolder(i);
        return rows;
    }

private slots:
    // Runs before each test and each data row, so no row sees files left by another. Making the
    // Folder also makes it the current folder.
    void init() {
        folder = std::make_unique<chooser::Folder>();
        QVERIFY(folder->isValid());
    }
    // The chooser goes before the folder it shows. Destroying the folder puts the earlier current
    // folder back and removes the tree; the check for leftovers comes last, when both are gone.
    void cleanup() {
        dlg.reset();
        folder.reset();
        guitest::verifyCleanUp();
    }

    void folderListShowsThePathThenTheSubfolders() {
        // The names tell the sort orders apart: by character code Beta and Zeta would come before
        // alpha, while the list is expected to ignore case. The dot folder and the file made next
        // must not appear as rows.
        makeDirs({"a/b/Zeta", "a/b/alpha", "a/b/.hidden", "a/b/Beta"});
        QVERIFY(chooser::writeFile(at("a/b/file.bmp"), "x"));
        openChooserIn("a/b");
        const QString b = at("a/b");
        QStringList expected{"/"};
        QString path;
        // Grows the path one part at a time. For /tmp/x/a/b the rows are /, /tmp, /tmp/x, /tmp/x/a
        // and /tmp/x/a/b. How many there are depends on where the temporary folder lies, so no row
        // number below is fixed.
        for (const QString& part : b.split(u'/', Qt::SkipEmptyParts))
            expected << (path += u'/' + part);
        // Taken before the subfolders are added, so it is the row of b itself: 4 in the example of
        // five path rows.
        const int current = int(expected.size()) - 1;
        expected << b + "/alpha" << b + "/Beta" << b + "/Zeta";
        QCOMPARE(folderRows(), expected);

        platform::DirectoryListBox* list = dlg->DirectoryListBox1;
        // The open folder and the highlight are two things, which a single click can separate.
        // Just after opening they are on the same row.
        QCOMPARE(list->currentFolderRow(), current);
        QCOMPARE(list->currentIndex().row(), current);
        QCOMPARE(rowData(list, current, Qt::DisplayRole).toString(), QStringLiteral("b"));
        // Open, current and closed folders each have their own glyph; depth indents.
        const QImage open = glyphOf(list, 0), here = glyphOf(list, current),
                     closed = glyphOf(list, current + 1);
        QVERIFY(!open.isNull() && !here.isNull() && !closed.isNull());
        QVERIFY(open != here && here != closed && open != closed);
        // The row above the current folder is its parent, which has the glyph of the other folders
        // on the path, the root's included.
        QCOMPARE(glyphOf(list, current - 1), open);
        for (int row = 0; row <= current; ++row)
            QCOMPARE(rowData(list, row, platform::RowDelegate::depthRole).toInt(), row);
        // Zeta is the third row below b but only one level deeper. With b on row 4, row 7 has
        // depth 5: subfolders share a depth, whereas on the path each row adds one.
        QCOMPARE(rowData(list, current + 3, platform::RowDelegate::depthRole).toInt(), current + 1);
        QCOMPARE(glyphOf(list, current + 3), closed);
        QCOMPARE(list->sizeHintForRow(0), 16);
    }

    void clickMovesTheHighlightDoubleClickOpens() {
        makeDirs({"pics/sub"});
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/vgl_6434_0018a.bmp", at("pics/a.bmp")));
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", at("pics/sub/inner.jpg")));
        openChooserIn("pics");
        platform::DirectoryListBox* list = dlg->DirectoryListBox1;
        // Loads a picture first, so that a later check can tell whether the preview survives a
        // change of folder.
        clickRow(dlg->FileListBox1, 0);
        QCOMPARE(dlg->previewPicture().width(), 119);

        const int sub = rowOf(list, "sub");
        // One click moves the highlight only. The list's folder and the process's current folder
        // both stay at pics.
        clickRow(list, sub);
        QCOMPARE(list->currentIndex().row(), sub);
        QCOMPARE(list->directory(), at("pics"));
        QCOMPARE(QDir::currentPath(), at("pics"));

        // Files added meanwhile show only once the folder is read again.
        QVERIFY(chooser::copyCorpus("libjpeg-turbo/testorig.jpg", at("pics/later.jpg")));
        // The file added just before is the marker: had this double click read the folder again,
        // later.jpg would be among the entries.
        doubleClickRow(list, list->currentFolderRow()); // the current folder: nothing
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"a.bmp"});

        // The row number found earlier still holds, because nothing has rebuilt the list since.
        doubleClickRow(list, sub);
        QCOMPARE(QDir::currentPath(), at("pics/sub"));
        QCOMPARE(list->directory(), at("pics/sub"));
        // Opening rebuilds the rows, and the highlight follows to the folder just opened.
        QCOMPARE(list->currentIndex().row(), list->currentFolderRow());
        QCOMPARE(rowData(list, list->currentFolderRow(), Qt::DisplayRole).toString(),
                 QStringLiteral("sub"));
        QCOMPARE(dlg->FileListBox1->directory(), at("pics/sub"));
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"inner.jpg"});
        // No file of the new folder is selected, so the edit shows the file masks again and there
        // is no path to hand out, although the old picture is still in the preview.
        QCOMPARE(dlg->FileListBox1->selectedRow(), -1);
        QCOMPARE(dlg->Edit1->text(), QStringLiteral("*.bmp;*.jpg"));
        QVERIFY(dlg->selectedPath().isEmpty());
        QCOMPARE(dlg->previewPicture().width(), 119); // the preview stays
        QCOMPARE(dlg->Label3->text(),
                 platform::shortenFolderLabel(at("pics/sub"), 145, dlg->Label3->font()));

        // Path rows run from the root inwards, so the row just above the current folder is its
        // parent.
        doubleClickRow(list, list->currentFolderRow() - 1);
        QCOMPARE(QDir::currentPath(), at("pics"));
        // Going back reads the folder anew, and the file added earlier now shows.
        QCOMPARE(dlg->FileListBox1->entries(), (QStringList{"a.bmp", "later.jpg"}));
    }

    // A folder named in Latin-1 is listed, shown with replacement characters in
    // the list and the label, and opened by its own bytes, with its files.
    void folderNotNamedInUtf8IsShownAndOpenedByItsBytes() {
        using platform::displayPath;
        using platform::toNativePath;
        makeDirs({"pics"});
        // Neither byte written as an escape forms valid UTF-8 here. The letter j is no hexadecimal
        // digit, so the first escape ends before it.
        const QByteArray folderBytes = toNativePath(at("pics")) + "/d\xe9j\xe0";
        // Made by the system call, which takes the bytes as they are.
        QCOMPARE(::mkdir(folderBytes.constData(), 0700), 0);
        // A string made this way has to turn back into the same bytes; it is for opening, while
        // displayPath() gives the form for showing.
        const QString odd = platform::fromNativePath(folderBytes);
        QVERIFY(chooser::writeFile(platform::fromNativePath(folderBytes + "/in\xff.jpg"), "x"));
        openChooserIn("pics");
        platform::DirectoryListBox* list = dlg->DirectoryListBox1;
        const QString shown = QString::fromUtf16(u"d\uFFFDj\uFFFD");
        const int row = rowOf(list, shown);
        // It is the only subfolder, so it has to be the row right below the current folder.
        QCOMPARE(row, list->currentFolderRow() + 1);

        doubleClickRow(list, row);
        QCOMPARE(toNativePath(list->directory()), folderBytes);
        char cwd[PATH_MAX];
        // Asks the system for the folder it is really in, so that bytes are compared. Two
        // different names can look alike once bad bytes are shown as replacement characters.
        QVERIFY(::getcwd(cwd, sizeof cwd));
        QCOMPARE(QByteArray(cwd), folderBytes);
        QCOMPARE(rowData(list, list->currentFolderRow(), Qt::DisplayRole).toString(), shown);
        QCOMPARE(dlg->FileListBox1->count(), 1);
        QCOMPARE(toNativePath(dlg->FileListBox1->entry(0)), QByteArray("in\xff.jpg"));
        QCOMPARE(dlg->Label3->text(),
                 platform::shortenFolderLabel(displayPath(odd), 145, dlg->Label3->font()));
        QVERIFY2(dlg->Label3->text().endsWith(u'/' + shown), qPrintable(dlg->Label3->text()));

        doubleClickRow(list, list->currentFolderRow() - 1);
        QCOMPARE(list->directory(), at("pics"));
    }

    void refusedFolderChangeStaysOnThePreviousFolder_data() {
        QTest::addColumn<bool>("replaceByFile");
        QTest::addColumn<QString>("error");
        // The two refusals have different texts: one for a path where nothing is, one for a path
        // that is there but is no folder.
        QTest::newRow("folder removed") << false << "File not found.";
        QTest::newRow("folder replaced by a file") << true << "Invalid filename.";
    }
    void refusedFolderChangeStaysOnThePreviousFolder() {
        QFETCH(bool, replaceByFile);
        QFETCH(QString, error);
        makeDirs({"here/gone", "here/other"});
        QVERIFY(chooser::writeFile(at("here/x.bmp"), "x"));
        openChooserIn("here");
        // Kept to compare with after the refusal. These rows include the one for gone, which is
        // removed only afterwards.
        const QStringList rowsBefore = folderRows();
        const QString labelBefore = dlg->Label3->text();
        // Root ignores permission bits, so the refusal comes from a folder that
        // is no longer there.
        QVERIFY(QDir(at("here/gone")).removeRecursively());
        if (replaceByFile) QVERIFY(chooser::writeFile(at("here/gone"), "now a file"));

        // The list has not been read again since the removal, so it still has a row for gone to
        // double-click. The click is inside the action because the error window appears, and has
        // to be closed, while it is being handled.
        const QString shown = errorShownBy(
            [&] { doubleClickRow(dlg->DirectoryListBox1, rowOf(dlg->DirectoryListBox1, "gone")); });
        QCOMPARE(shown, error);
        QCOMPARE(QDir::currentPath(), at("here"));
        // The row of the vanished folder is still expected: a refused change leaves the list as it
        // was and does not read it again.
        QCOMPARE(folderRows(), rowsBefore);
        QCOMPARE(dlg->DirectoryListBox1->directory(), at("here"));
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"x.bmp"});
        QCOMPARE(dlg->Label3->text(), labelBefore);
        QVERIFY(dlg->isVisible());
    }

    // A folder renamed and replaced by another of the same path after it was
    // listed: its listed file is the one that loads, not the newcomer's.
    void renamedAndReplacedFolderServesTheListedFile() {
        makeDirs({"shown"});
        // The widths tell the two files of the same name apart: 10 for the one listed, 20 for the
        // newcomer.
        QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(at("shown/y.bmp"), "BMP"));
        openChooserIn("shown");
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"y.bmp"});
        // On POSIX systems a process stays in its current folder when that is renamed. From here
        // on the path ending in shown and the folder that was listed are no longer the same.
        QVERIFY(QDir().rename(at("shown"), at("renamed")));
        makeDirs({"shown"});
        QVERIFY(QImage(20, 20, QImage::Format_RGB32).save(at("shown/y.bmp"), "BMP"));
        clickRow(dlg->FileListBox1, 0);
        QCOMPARE(dlg->previewPicture().width(), 10);
        QCOMPARE(dlg->selectedPath(), at("shown/y.bmp")); // the path as it was listed
    }

    // Started in a folder whose path is longer than PATH_MAX: both lists show
    // what it holds and its picture loads.
    void folderDeeperThanPathMaxListsAndLoads() {
        QVERIFY(QDir::setCurrent(folder->path()));
        // With its slash each level adds 201 characters, so 25 levels make 5025, above the 4096
        // that PATH_MAX is on Linux. No absolute path would be accepted at that length, so the
        // calls here use names relative to the current folder.
        const QByteArray name(200, 'd');
        // Counts the levels finished so far, so that the guard undoes as many as were made if the
        // loop stops early.
        int depth = 0;
        // Climbs out one level at a time, removing each folder from its parent. It relies on the
        // process being in the deepest folder when the test ends, and on that folder holding
        // nothing but y.bmp.
        const auto removeDeep = qScopeGuard([&] {
            ::unlink("y.bmp");
            for (; depth > 0; --depth)
                if (::chdir("..") != 0 || ::rmdir(name.constData()) != 0) break;
        });
        for (; depth < 25; ++depth)
            QVERIFY(::mkdir(name.constData(), 0700) == 0 && ::chdir(name.constData()) == 0);
        QVERIFY(::mkdir("sub", 0700) == 0);
        QVERIFY(QImage(10, 10, QImage::Format_RGB32).save("y.bmp", "BMP"));
        dlg = chooser::shownChooser();
        QVERIFY(dlg);
        QVERIFY(dlg->DirectoryListBox1->directory().size() > PATH_MAX);
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"y.bmp"});
        // The only subfolder is the last row, after all the path rows.
        QCOMPARE(dlg->DirectoryListBox1->rowFolder(dlg->DirectoryListBox1->count() - 1),
                 dlg->DirectoryListBox1->directory() + "/sub");
        clickRow(dlg->FileListBox1, 0);
        QCOMPARE(dlg->previewPicture().width(), 10);
        // Into its subfolder, then back by the path row above it.
        const QString deep = dlg->DirectoryListBox1->directory();
        doubleClickRow(dlg->DirectoryListBox1, dlg->DirectoryListBox1->count() - 1);
        QCOMPARE(dlg->DirectoryListBox1->directory(), deep + "/sub");
        // Besides testing the way back, this returns the process to the deep folder, where the
        // removals below have to start.
        doubleClickRow(dlg->DirectoryListBox1, dlg->DirectoryListBox1->currentFolderRow() - 1);
        QCOMPARE(dlg->DirectoryListBox1->directory(), deep);
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"y.bmp"});
        // The chooser goes before its folders do. The subfolder has to be removed here, since the
        // guard's rmdir would fail on a folder that still holds it.
        dlg.reset();
        QVERIFY(::rmdir("sub") == 0);
    }

    void folderLabelFitsTheFolderListWidth() {
        const QString deep = "a-rather-long-folder-name/another-long-folder/and-one-more/photos";
        makeDirs({deep});
        openChooserIn(deep);
        const QString label = dlg->Label3->text();
        // The same function gives the expected text, so this only shows that the label uses it
        // with the right path, width and font. The checks after it look at the result itself: an
        // ellipsis in front, the last folder whole, and no more than 145 pixels.
        QCOMPARE(label, platform::shortenFolderLabel(at(deep), 145, dlg->Label3->font()));
        QVERIFY2(label.startsWith(QStringLiteral("/.../")) || label.startsWith(u"..."),
                 qPrintable(label));
        QVERIFY(label.endsWith(QStringLiteral("/photos")));
        QVERIFY2(dlg->Label3->width() <= 145, qPrintable(QString::number(dlg->Label3->width())));
        QCOMPARE(dlg->Label3->pos(), QPoint(160, 36));

        QVERIFY(QDir::setCurrent(QStringLiteral("/")));
        // A second chooser, which is not shown: waiting for its start folder is enough to read its
        // label and rows. At the root the path is a single row, number 0.
        auto atRoot = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(atRoot.get()));
        QCOMPARE(atRoot->Label3->text(), QStringLiteral("/"));
        QCOMPARE(atRoot->DirectoryListBox1->currentFolderRow(), 0);
    }

    // Started in a folder removed since: the chooser opens on the home folder,
    // or on "/" when there is no home folder to enter.
    void chooserInARemovedFolderStartsAtHome_data() {
        QTest::addColumn<QString>("home"); // relative to the test's folder; "-": unset
        QTest::addColumn<bool>("atHome");
        QTest::newRow("home folder") << "home" << true;
        QTest::newRow("home is a file") << "h.jpg" << false;
        QTest::newRow("home is absent") << "nowhere" << false;
        QTest::newRow("no home") << "-" << false;
    }
    void chooserInARemovedFolderStartsAtHome() {
        QFETCH(QString, home);
        QFETCH(bool, atHome);
        makeDirs({"home", "gone"});
        // Two files share this name. The one in home shows that the file list was read there as
        // well; the one beside it is what HOME points to in the row where home is a file.
        QVERIFY(chooser::writeFile(at("home/h.jpg"), "x"));
        QVERIFY(chooser::writeFile(at("h.jpg"), "x"));
        // Asked separately because qgetenv gives an empty value both for an unset variable and for
        // an empty one, and the two are put back differently.
        const bool hadHome = qEnvironmentVariableIsSet("HOME");
        const QByteArray savedHome = qgetenv("HOME");
        // The environment belongs to the whole process, so a changed HOME would reach the tests
        // after this one. The guard also runs when a check returns early.
        const auto restoreHome = qScopeGuard([&] {
            if (hadHome)
                qputenv("HOME", savedHome);
            else
                qunsetenv("HOME");
        });
        if (home == u"-")
            qunsetenv("HOME");
        else
            qputenv("HOME", at(home).toUtf8());
        // Entered first and removed afterwards: POSIX systems allow removing an empty folder that
        // is a process's current one, which leaves the process in a folder without a path.
        QVERIFY(QDir::setCurrent(at("gone")));
        QVERIFY(QDir().rmdir(at("gone")));

        dlg = chooser::shownChooser();
        QVERIFY(dlg);
        const QString expected = atHome ? at("home") : QStringLiteral("/");
        // The process has to have moved too, not just the list.
        QCOMPARE(QDir::currentPath(), expected);
        QCOMPARE(dlg->DirectoryListBox1->directory(), expected);
        QCOMPARE(rowData(dlg->DirectoryListBox1, dlg->DirectoryListBox1->currentFolderRow(),
                         Qt::DisplayRole)
                     .toString(),
                 atHome ? QStringLiteral("home") : QStringLiteral("/"));
        // What the root folder holds differs between machines, so its files are not compared.
        if (atHome) QCOMPARE(dlg->FileListBox1->entries(), QStringList{"h.jpg"});
        QCOMPARE(dlg->Label3->text(),
                 platform::shortenFolderLabel(expected, 145, dlg->Label3->font()));
        const int drive =
            platform::driveRowOf(platform::driveRows(platform::mountedVolumeFacts()), expected);
        // A combo box without rows has the current index -1. Without this check, an expected -1
        // would match a box that had not been filled yet.
        QVERIFY(drive >= 0);
        // The drives arrive from a read in the background.
        QTRY_COMPARE(dlg->DriveComboBox1->currentIndex(), drive);
    }

    void driveBoxListsTheRealMountedVolumes() {
        openChooserIn(".");
        // Worked out from the machine's real mounts, so the test expects no particular drives. The
        // box has to have the same rows in the same order.
        const std::vector<platform::DriveRow> rows =
            platform::driveRows(platform::mountedVolumeFacts());
        platform::DriveComboBox* box = dlg->DriveComboBox1;
        QTRY_COMPARE(box->count(), int(rows.size())); // read in the background
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->itemText(i), rows[i].text);
            QVERIFY(!box->itemIcon(i).isNull());
        }
        // The row expected is the volume that holds the test's folder, found by the same rule as
        // in the test before.
        QCOMPARE(box->currentIndex(), platform::driveRowOf(rows, folder->path()));
        QVERIFY(!box->isEditable());
    }

    void choosingADriveTakesEffectAtOnce() {
        // No folder is made for the third volume below, which is how it comes to be missing.
        makeDirs({"start", "vol/DCIM"});
        QVERIFY(chooser::writeFile(at("vol/v.jpg"), "x"));
        openChooserIn("start");
        platform::DriveComboBox* box = dlg->DriveComboBox1;
        const auto volume = [](const QString& mount, const char* label) {
            return platform::VolumeFacts{mount, "ext4", "/dev/sdz1", QString::fromUtf8(label),
                                         true,  false};
        };
        // Sorted by mount path: "/", ".../missing", ".../vol".
        box->setVolumes(
            {volume("/", "root"), volume(at("vol"), "CARD"), volume(at("missing"), "GONE")});
        // The start folder lies beneath neither of the other two mounts, so the root volume is the
        // one shown.
        QCOMPARE(box->currentData().toString(), QStringLiteral("/"));
        // type() sends keys to the window, which passes them to the widget in focus, so the box
        // must have it before the Down keys.
        box->setFocus();

        // A volume that is not there: the error, and the box stays on the choice.
        QCOMPARE(errorShownBy([&] { type(dlg.get(), Qt::Key_Down); }),
                 QStringLiteral("File not found."));
        QCOMPARE(box->currentData().toString(), at("missing"));
        QCOMPARE(QDir::currentPath(), at("start"));
        QCOMPARE(dlg->DirectoryListBox1->directory(), at("start"));

        // Moves on from the missing volume to the one after it, so a refused choice does not block
        // the next. No Enter is needed: the folder changes as soon as the row does.
        type(dlg.get(), Qt::Key_Down);
        QCOMPARE(box->currentData().toString(), at("vol"));
        QCOMPARE(box->currentText(), at("vol") + " [CARD]");
        QCOMPARE(QDir::currentPath(), at("vol"));
        QCOMPARE(dlg->DirectoryListBox1->directory(), at("vol"));
        QCOMPARE(dlg->FileListBox1->entries(), QStringList{"v.jpg"});
        QCOMPARE(dlg->Label3->text(),
                 platform::shortenFolderLabel(at("vol"), 145, dlg->Label3->font()));

        // Folders opened below a volume keep it shown; leaving it shows the next one out.
        doubleClickRow(dlg->DirectoryListBox1, rowOf(dlg->DirectoryListBox1, "DCIM"));
        QCOMPARE(QDir::currentPath(), at("vol/DCIM"));
        QCOMPARE(box->currentData().toString(), at("vol"));
        // The current row is DCIM, the one above it is vol, and two above it is the folder that
        // holds vol. Opening that one leaves the volume.
        const int parentOfVolume = dlg->DirectoryListBox1->currentFolderRow() - 2;
        doubleClickRow(dlg->DirectoryListBox1, parentOfVolume);
        QCOMPARE(box->currentData().toString(), QStringLiteral("/"));
    }

    void droppedDownDriveListTakesEscapeAndEnter_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    // Both keys also mean something to the dialog, Cancel and OK. While the list is down they may
    // close the list and nothing more.
    void droppedDownDriveListTakesEscapeAndEnter() {
        QFETCH(int, key);
        openChooserIn(".");
        // A global that outlasts the chooser, so a value left by an earlier test has to be cleared
        // for the last checks to mean anything.
        PictureChosen = false;
        bool cancelled = false;
        connect(dlg->BitBtn2, &QAbstractButton::clicked, this, [&] { cancelled = true; });
        bool okPressed = false;
        connect(dlg->BitBtn1, &QAbstractButton::clicked, this, [&] { okPressed = true; });
        dlg->DriveComboBox1->setFocus();
        dlg->DriveComboBox1->showPopup();
        // The list drops down in a top-level window of its own, reached through its view. Its
        // visibility tells whether the list is open.
        QWidget* popup = dlg->DriveComboBox1->view()->window();
        QTRY_VERIFY(popup->isVisible());
        // Sent to the popup's own window when it has one, otherwise to the chooser's.
        QTest::keyClick(popup->windowHandle() ? popup->windowHandle() : dlg->windowHandle(),
                        Qt::Key(key));
        // Waits for the list to close before looking at the buttons, so that the key has had its
        // effect by then.
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!cancelled);
        QVERIFY(!okPressed);
        QVERIFY(!PictureChosen);
        QVERIFY(dlg->isVisible());
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserBrowsingTest)
#include "tst_chooser_browsing_posix.moc"
