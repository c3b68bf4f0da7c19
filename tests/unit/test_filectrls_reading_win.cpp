// Folders on Windows: entries left out by their hidden and system attributes,
// the process's current folder with the folder Windows keeps for each drive,
// and a refused change reported with the system's own error code.

#include "platform/base/errors.h"
#include "platform/base/path_syntax.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/system/current_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

using platform::joinPath;

// QTemporaryDir::path() returns forward slashes, while the tests compare with paths joined by
// backslashes and hand them to Win32 calls, so each folder passes through here first.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// An ASSERT in this helper leaves only the helper, not the test that called it. The test goes on
// and then fails again at its own checks.
void touch(const QString& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.close();
    // The attributes go on by path, after the file exists and its write handle is closed.
    ASSERT_TRUE(::SetFileAttributesW(native(path).toStdWString().c_str(), attributes));
}

void makeFolder(const QString& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    // A folder asked for without attributes keeps what mkpath gave it.
    if (attributes != FILE_ATTRIBUTE_NORMAL) {
        ASSERT_TRUE(::SetFileAttributesW(native(path).toStdWString().c_str(), attributes));
    }
}

// Restores the current folder when a test ends.
class CurrentFolderGuard {
public:
    // The folder is read once at construction, so the guard has to be made before the test's first
    // change of folder.
    CurrentFolderGuard() : saved_(platform::currentFolder()) {}
    ~CurrentFolderGuard() { platform::changeCurrentFolder(saved_); }

private:
    QString saved_;
};

TEST(FolderReadingWindows, LeavesOutHiddenAndSystemEntriesByTheirAttributes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = native(dir.path());
    touch(joinPath(d, "b.JPG"));
    touch(joinPath(d, "a.bmp"), FILE_ATTRIBUTE_READONLY);
    touch(joinPath(d, "c.bmp"), FILE_ATTRIBUTE_ARCHIVE);
    touch(joinPath(d, "hidden.bmp"), FILE_ATTRIBUTE_HIDDEN);
    // This name matches the mask used below, as hidden.bmp does, so only the attribute can keep it
    // out of the result.
    touch(joinPath(d, "system.jpg"), FILE_ATTRIBUTE_SYSTEM);
    touch(joinPath(d, ".dotted.jpg")); // a leading dot hides nothing here
    touch(joinPath(d, "photo.jpeg"));
    makeFolder(joinPath(d, "Sub"));
    makeFolder(joinPath(d, "hiddenfolder"), FILE_ATTRIBUTE_HIDDEN);
    makeFolder(joinPath(d, "systemfolder"), FILE_ATTRIBUTE_SYSTEM);
    makeFolder(joinPath(d, "folder.bmp"));

    const platform::FolderEntries found =
        platform::readFolder(d, platform::FileMask(QStringLiteral("*.bmp;*.jpg")));
    // The order ignores case: b.JPG stands between a.bmp and c.bmp, and matches *.jpg. Read-only
    // and archive files stay in, while photo.jpeg drops out because the mask has to match the
    // whole extension.
    EXPECT_EQ(found.files, (QStringList{".dotted.jpg", "a.bmp", "b.JPG", "c.bmp"}));
    // The mask does not apply to folders: Sub is listed without matching it, and folder.bmp
    // matches it yet is not among the files. Comparing by character code would put Sub first.
    EXPECT_EQ(found.folders, (QStringList{"folder.bmp", "Sub"}));

    // A read-only file keeps its attribute off for the temporary folder's removal.
    ::SetFileAttributesW(native(joinPath(d, "a.bmp")).toStdWString().c_str(),
                         FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderReadingWindows, ADrivesRootAndAMissingFolder) {
    const QStringList atRoot =
        platform::readFolder(QStringLiteral("C:\\"), platform::FileMask(QString())).folders;
    EXPECT_TRUE(atRoot.contains(QStringLiteral("windows"), Qt::CaseInsensitive)) << "C:\\";
    EXPECT_FALSE(atRoot.contains(QStringLiteral(".")));
    // A folder that does not exist gives empty lists, not an exception.
    EXPECT_TRUE(platform::readFolder(QStringLiteral("C:\\no such folder"), platform::FileMask())
                    .files.isEmpty());
    // A drive's root already ends in a backslash, so joinPath adds none here but adds one after
    // C:\Photos in the next check.
    EXPECT_EQ(joinPath("C:\\", "a.bmp").toStdString(), "C:\\a.bmp");
    EXPECT_EQ(joinPath("C:\\Photos", "a.bmp").toStdString(), "C:\\Photos\\a.bmp");
}

TEST(CurrentFolderWindows, ARefusedChangeGivesTheSystemsCodeAndChangesNothing) {
    const CurrentFolderGuard guard;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = native(dir.path());
    platform::changeCurrentFolder(d);
    touch(joinPath(d, "file.bmp"));
    // Three ways to fail: the last part is missing, a part in the middle is missing, or the path
    // names a file.
    const struct {
        QString folder;
        DWORD code;
    } cases[] = {
        {joinPath(d, "missing"), ERROR_FILE_NOT_FOUND},
        {joinPath(d, "missing\\deeper"), ERROR_PATH_NOT_FOUND},
        {joinPath(d, "file.bmp"), ERROR_DIRECTORY},
    };
    for (const auto& c : cases) {
        ::SetCurrentDirectoryW(c.folder.toStdWString().c_str());
        // The direct call goes first, to learn this system's own code for the same path.
        // GetLastError has to follow at once, since a later system call may overwrite the value.
        const DWORD expected = ::GetLastError();
        try {
            platform::changeCurrentFolder(c.folder);
            ADD_FAILURE() << "entered " << c.folder.toStdString();
        } catch (const platform::InOutError& e) {
            EXPECT_EQ(e.message(), platform::inOutErrorText(int(expected)))
                << c.folder.toStdString();
            // What this Wine reports, for the record; real Windows gives these codes.
            if (expected != c.code)
                std::printf("note: %s gave %lu\n", qPrintable(c.folder), expected);
        }
        // This covers both attempts, the direct call and the wrapped one: neither may move the
        // process out of d.
        EXPECT_EQ(platform::currentFolder(), d);
    }
}

TEST(CurrentFolderWindows, ADriveAloneOpensTheFolderKeptForIt) {
    const CurrentFolderGuard guard;
    QTemporaryDir onC;
    ASSERT_TRUE(onC.isValid());
    const QString c = native(onC.path());
    // The test later enters "C:" and expects this folder, so the temporary folder has to lie on
    // that drive.
    ASSERT_TRUE(c.startsWith(QStringLiteral("C:\\"), Qt::CaseInsensitive)) << c.toStdString();
    QTemporaryDir onZ(QStringLiteral("Z:/tmp/duomira-drive-XXXXXX"));
    ASSERT_TRUE(onZ.isValid());

    platform::changeCurrentFolder(c);
    platform::changeCurrentFolder(native(onZ.path()));
    EXPECT_EQ(platform::currentFolder(), native(onZ.path()));
    // A drive letter without a backslash means the folder last current on that drive, not its
    // root. The process is on Z: at this point, so only the folder kept for C: can lead back to c.
    platform::changeCurrentFolder(QStringLiteral("C:"));
    EXPECT_EQ(platform::currentFolder(), c);
    platform::changeCurrentFolder(QStringLiteral("z:"));
    // Both sides are lowered because the drive was entered as "z:" and the letter's case does not
    // matter here.
    EXPECT_EQ(platform::currentFolder().toLower(), native(onZ.path()).toLower());
}

TEST(CurrentFolderWindows, ADriveWithoutAMediumIsRefusedWithoutAPrompt) {
    // The variable holds the drive letter alone: the colon and the backslash are added below.
    const QString empty = qEnvironmentVariable("DUOMIRA_EMPTY_DRIVE");
    if (empty.isEmpty()) GTEST_SKIP() << "no drive without a medium here";
    const CurrentFolderGuard guard;
    const QString before = platform::currentFolder();
    EXPECT_THROW(platform::changeCurrentFolder(empty + u':'), platform::InOutError);
    EXPECT_EQ(platform::currentFolder(), before);
    // Reading such a drive differs from entering it: the result is empty and nothing is thrown.
    EXPECT_TRUE(platform::readFolder(empty + QStringLiteral(":\\"), platform::FileMask())
                    .folders.isEmpty());
}

} // namespace
