// The chooser on Windows, as its users know it: drive letters in the drive
// box, the drive's root at the top of the folder list, backslashes in the
// folder label, hidden and system files left out by their attributes, and a
// drive without a medium refused with the system's error while the lists
// stay where they were.

#include "Picdlg/picdlg.h"
#include "chooser_start.h"
#include "gui_test.h"
#include "platform/base/error_display.h"
#include "platform/base/errors.h"
#include "platform/filectrls/directory_list_box.h"
#include "platform/filectrls/drive_combo_box.h"
#include "platform/filectrls/drives.h"
#include "platform/filectrls/file_list_box.h"
#include "platform/filectrls/folder_label.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <windows.h>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Creates an empty file, or empties an existing one, and then gives it exactly the attributes
// passed, replacing those it had. The file is closed first, so no handle of this process is open
// when the attributes change. False means that either the open or the attribute call failed.
bool touch(const QString& path, DWORD attributes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.close();
    return ::SetFileAttributesW(native(path).toStdWString().c_str(), attributes);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all of them share the one
// dialog built in initTestCase. Each test therefore starts from the state the one before it left,
// so a test that changes drive has to end back in deep.
class ChooserWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Kept with backslashes throughout, because the tests compare it as plain text with what the
    // lists report.
    QString deep;
    QString saved;
    std::unique_ptr<TPicturedialog> dlg;
    QString error; // what the error display was given

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        deep = native(dir.path()) + QStringLiteral("\\Photos\\2003\\Garden\\Roses");
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(touch(deep + QStringLiteral("\\b.jpg"), FILE_ATTRIBUTE_NORMAL));
        // Made after b.jpg but expected before it, so the file list cannot pass by showing the
        // order of creation.
        QVERIFY(touch(deep + QStringLiteral("\\A.BMP"), FILE_ATTRIBUTE_READONLY));
        QVERIFY(touch(deep + QStringLiteral("\\hidden.bmp"), FILE_ATTRIBUTE_HIDDEN));
        QVERIFY(touch(deep + QStringLiteral("\\system.jpg"), FILE_ATTRIBUTE_SYSTEM));
        QVERIFY(QDir().mkpath(deep + QStringLiteral("\\Buds")));
        QVERIFY(QDir().mkpath(deep + QStringLiteral("\\Secret")));
        QVERIFY(::SetFileAttributesW((deep + QStringLiteral("\\Secret")).toStdWString().c_str(),
                                     FILE_ATTRIBUTE_HIDDEN));
        saved = QDir::currentPath();
        // The dialog opens on the current folder of the process, so this has to happen before it
        // is constructed.
        QVERIFY(QDir::setCurrent(deep));
        // Errors are noted here rather than shown in a modal box.
        platform::setErrorDisplay(
            [this](const std::exception& e) { error = platform::messageOf(e); });
        dlg = std::make_unique<TPicturedialog>();
        QVERIFY(chooser::startFolderShown(dlg.get()));
        dlg->show();
    }
    void cleanupTestCase() {
        dlg.reset();
        // Windows does not remove a folder that is some process's current one, so the process
        // leaves the tree before dir deletes it. Clearing the read-only attribute of A.BMP serves
        // the same removal, since Windows refuses to delete read-only files.
        QDir::setCurrent(saved);
        ::SetFileAttributesW((deep + QStringLiteral("\\A.BMP")).toStdWString().c_str(),
                             FILE_ATTRIBUTE_NORMAL);
    }

    void opensOnTheCurrentFolderFromItsDrivesRoot() {
        platform::DirectoryListBox* list = dlg->DirectoryListBox1;
        QCOMPARE(list->directory(), deep);
        const QString drive = deep.left(3); // "C:\"
        QCOMPARE(list->rowFolder(0), drive);
        QCOMPARE(list->model()->index(0, 0).data().toString(), drive);
        // Rows 0 to current are the chain from the drive's root down to the open folder, so the
        // row just above must be its parent: for a path ending in \Garden\Roses, cutting at the
        // last backslash leaves the one ending in \Garden.
        const int current = list->currentFolderRow();
        QCOMPARE(list->model()->index(current, 0).data().toString(), QStringLiteral("Roses"));
        QCOMPARE(list->rowFolder(current - 1), deep.left(deep.lastIndexOf(u'\\')));
        // Subfolders: hidden ones left out.
        QCOMPARE(list->count(), current + 2);
        // Rows count from 0, so current + 2 rows leave exactly one below the open folder. Secret
        // would have made it current + 3.
        QCOMPARE(list->rowFolder(current + 1), deep + QStringLiteral("\\Buds"));
        // Files: hidden and system ones left out, read-only listed.
        QCOMPARE(dlg->FileListBox1->entries(), (QStringList{"A.BMP", "b.jpg"}));
    }

    void folderLabelShortensWithBackslashes() {
        const QString label = dlg->Label3->text();
        QCOMPARE(label, platform::shortenFolderLabel(deep, 145, dlg->Label3->font()));
        // How much of the path fits depends on the font at hand, so two trailing folders, one, or
        // the bare name are all accepted.
        QVERIFY2(label.endsWith(QStringLiteral("\\Garden\\Roses")) ||
                     label.endsWith(QStringLiteral("\\Roses")) || label == u"Roses",
                 qPrintable(label));
        QVERIFY2(label.contains(QStringLiteral("...\\")) || label == u"Roses", qPrintable(label));
    }

    void driveBoxShowsTheDrivesLetters() {
        platform::DriveComboBox* box = dlg->DriveComboBox1;
        const std::vector<platform::DriveRow> rows = platform::systemDriveRows();
        QTRY_COMPARE(box->count(), int(rows.size())); // read in the background
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        // Only the letter, colon and opening bracket are matched, as the volume's label differs
        // between machines. Size 1 rules out both a missing and a doubled row. The same check
        // below needs a drive Z: on the machine.
        QVERIFY2(texts.filter(QRegularExpression("^c: \\[")).size() == 1,
                 qPrintable(texts.join('|')));
        QVERIFY2(texts.filter(QRegularExpression("^z: \\[")).size() == 1,
                 qPrintable(texts.join('|')));
        QCOMPARE(box->currentData().toString().toUpper(), deep.left(2).toUpper());
    }

    void choosingDrivesKeepsEachDrivesFolder() {
        platform::DriveComboBox* box = dlg->DriveComboBox1;
        const int z = box->findText(QStringLiteral("z: "), Qt::MatchStartsWith);
        const int c = box->findText(QStringLiteral("c: "), Qt::MatchStartsWith);
        QVERIFY(z >= 0 && c >= 0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand afterwards.
        box->setCurrentIndex(z);
        emit box->activated(z);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(dlg->DirectoryListBox1->directory().startsWith(QStringLiteral("Z:\\")),
                 qPrintable(dlg->DirectoryListBox1->directory()));
        QCOMPARE(dlg->DirectoryListBox1->rowFolder(0), QStringLiteral("Z:\\"));
        // Back on C:, the folder that the system kept for it.
        box->setCurrentIndex(c);
        emit box->activated(c);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Only the drive was chosen, so arriving in deep and not in the root shows that the
        // drive's own folder was used.
        QCOMPARE(dlg->DirectoryListBox1->directory(), deep);
        QCOMPARE(dlg->FileListBox1->entries(), (QStringList{"A.BMP", "b.jpg"}));
    }

    void aDriveWithoutAMediumIsRefusedAndTheListsStay() {
        // The variable holds the bare letter in the case the drive box uses, because findText
        // matches exactly by default: "e" gives the row text "e: []" and the path "e:".
        const QString empty = qEnvironmentVariable("DUOMIRA_EMPTY_DRIVE");
        if (empty.isEmpty()) QSKIP("no drive without a medium here");
        platform::DriveComboBox* box = dlg->DriveComboBox1;
        const int row = box->findText(empty + QStringLiteral(": []"));
        QVERIFY2(row >= 0, qPrintable(empty));
        const QString label = dlg->Label3->text();
        // What the system says when the drive is entered, through its own call.
        ::SetCurrentDirectoryW((empty + u':').toStdWString().c_str());
        // The error code is read straight after the failed call, before another system call can
        // overwrite it.
        const QString expected = platform::inOutErrorText(int(::GetLastError()));
        // Puts the process back in deep whatever the probe did, so the checks after the choice
        // compare against a known folder.
        QVERIFY(QDir::setCurrent(deep));
        error.clear();
        box->setCurrentIndex(row);
        emit box->activated(row);
        QCOMPARE(error, expected);
        qInfo("a drive without a medium under Wine gives: %s", qPrintable(error));
        // The box keeps the refused drive while the lists, the label and the current folder all
        // stay with deep.
        QCOMPARE(box->currentIndex(), row); // the drive that was chosen
        QCOMPARE(dlg->DirectoryListBox1->directory(), deep);
        QCOMPARE(dlg->FileListBox1->entries(), (QStringList{"A.BMP", "b.jpg"}));
        QCOMPARE(dlg->Label3->text(), label);
        QCOMPARE(native(QDir::currentPath()), deep);
    }
};

DUOMIRA_GUI_TEST_MAIN(ChooserWindowsTest)
#include "tst_chooser_win.moc"
