// Reading a folder for the file-system controls, on folders made here: the
// mask, what is left out, and the order.

#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ASSERT_TRUE leaves only this helper, not the calling test, and it needs a function that returns
// void. The file is closed by QFile's destructor.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Plain strings let a failed comparison print the names readably.
std::vector<std::string> toStd(const QStringList& names) {
    std::vector<std::string> out;
    for (const QString& n : names)
        out.push_back(n.toStdString());
    return out;
}

TEST(FileMask, MatchesEitherPatternWithoutRegardToCase) {
    // The semicolon separates alternatives, and a name must fit one of them from end to end:
    // "x.jpg.txt" holds ".jpg" but does not end there. The star may stand for nothing, so ".jpg"
    // fits.
    const platform::FileMask mask(QStringLiteral("*.bmp;*.jpg"));
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"a.bmp", true},      {"PHOTO.JPG", true}, {"Scan.Bmp", true}, {"x.jpeg", false},
        {"x.jpg.txt", false}, {"bmp", false},      {".jpg", true},     {"a b.jpg", true},
        {"x.jp", false},      {"a.bmp.jpg", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.matches(QString::fromUtf8(c.name)), c.matches) << c.name;
    // Blanks around a pattern are dropped and an empty piece between semicolons is passed over.
    // "ABC" then fits "a?c", with "?" taking the B.
    EXPECT_TRUE(platform::FileMask(QStringLiteral(" *.png ; ;a?c")).matches("ABC"));
    // A mask without any pattern matches nothing, rather than everything.
    EXPECT_FALSE(platform::FileMask(QStringLiteral("")).matches("a"));
}

TEST(FolderReading, ListsMatchingRegularFilesInOneCaseInsensitiveOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + u'/';
    for (const char* name : {"b.jpg", "A.BMP", "c.Bmp", "PHOTO.JPG", "a.jpg", "apple.bmp", "x.jpeg",
                             ".hidden.jpg", "notes.txt", "readonly.bmp"})
        touch(d + QString::fromUtf8(name));
    QFile::setPermissions(d + "readonly.bmp", QFileDevice::ReadOwner);
    // The pipe and the folder below bear names that fit the mask, so only their kind can keep them
    // out. Opening a pipe for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "pipe.jpg").constData(), 0600), 0);
    ASSERT_TRUE(QDir(d).mkdir("folder.jpg"));
    // A link counts as what it leads to: this one leads nowhere and is left out, the next reaches
    // b.jpg and is listed under its own name.
    ASSERT_EQ(::symlink("missing.bmp", QFile::encodeName(d + "broken.bmp").constData()), 0);
    ASSERT_EQ(::symlink("b.jpg", QFile::encodeName(d + "link.jpg").constData()), 0);

    const QStringList names =
        platform::matchingFiles(dir.path(), platform::FileMask(QStringLiteral("*.bmp;*.jpg")));
    // Comparing by code unit would put "A.BMP" and "PHOTO.JPG" before all lower-case names. Here
    // "a.jpg" comes before "apple.bmp" because "." sorts before "p".
    EXPECT_EQ(toStd(names),
              (std::vector<std::string>{"A.BMP", "a.jpg", "apple.bmp", "b.jpg", "c.Bmp", "link.jpg",
                                        "PHOTO.JPG", "readonly.bmp"}));
}

TEST(FolderReading, SubfoldersLeaveOutHiddenOnesAndFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir d(dir.path());
    for (const char* name : {"beta", "Alpha", ".git", "gamma", "alpha2"})
        ASSERT_TRUE(d.mkdir(QString::fromUtf8(name)));
    touch(dir.path() + "/file");
    // A link without a target is no folder, so it must be missing from the result like the plain
    // file.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.path() + "/dangling").constData()), 0);
    EXPECT_EQ(toStd(platform::subfolders(dir.path())),
              (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma"}));
}

TEST(FolderReading, JoinAddsASlashOnlyWhenTheFolderLacksOne) {
    // The second case guards the root, whose path already ends in a slash and would otherwise give
    // "//a.bmp".
    EXPECT_EQ(platform::joinPath("/home/u", "a.bmp").toStdString(), "/home/u/a.bmp");
    EXPECT_EQ(platform::joinPath("/", "a.bmp").toStdString(), "/a.bmp");
}

} // namespace
