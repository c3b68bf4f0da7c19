// Reading a folder for the file-system controls, on folders made here: the
// mask, what is left out (hostile entries included), names that are not UTF-8,
// and the order.

#include "picture_test_support.h"
#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/folder_reading.h"
#include "platform/filectrls/name_order.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::fromNativePath;
using platform::toNativePath;

// An empty file, made by the bytes of path.
void touch(const QString& path) {
    // O_EXCL makes a name that already exists an error, so a fixture cannot quietly reuse a file
    // or write through a link.
    const int fd = ::open(toNativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    ::close(fd);
}

// The target is stored as given and need not exist. A relative one is resolved from the folder
// that holds the link, which is how the tests below make dangling links and one that points to
// itself.
void link(const char* target, const QString& path) {
    ASSERT_EQ(::symlink(target, toNativePath(path).constData()), 0) << path.toStdString();
}

// A listening-free socket bound at path, as a daemon leaves one behind.
void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = toNativePath(path);
    // sun_path is a short fixed array, so a long temporary path has to stop here before the copy.
    // The strict comparison keeps one byte free, and as addr starts zeroed, that byte ends the
    // path.
    ASSERT_LT(size_t(bytes.size()), sizeof addr.sun_path);
    std::copy(bytes.begin(), bytes.end(), addr.sun_path);
    // Binding is what creates the entry on disk; closing the descriptor does not remove it.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

// Removes a tree by its bytes: QTemporaryDir cannot remove names that are not UTF-8.
void removeTree(const QString& path) {
    // FTW_DEPTH visits the contents before their folder, so each folder is empty when its turn
    // comes. FTW_PHYS does not follow links, so a link is removed and its target is left alone.
    const auto remove = [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); };
    ::nftw(toNativePath(path).constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

// Turns listed names back into their bytes on disk, so that a comparison shows whether a name
// survived the way through QString.
std::vector<QByteArray> bytesOf(const QStringList& names) {
    std::vector<QByteArray> out;
    for (const QString& n : names)
        out.push_back(toNativePath(n));
    return out;
}

const platform::FileMask pictures(QStringLiteral("*.bmp;*.jpg"));

// A pattern has to cover the whole name: "x.jpg.txt" fails although it contains ".jpg", while
// ".jpg" alone passes because the star may stand for nothing.
TEST(FileMask, MatchesEitherPatternWithoutRegardToCase) {
    const struct {
        const char16_t* name;
        bool matches;
    } cases[] = {
        {u"a.bmp", true},      {u"PHOTO.JPG", true}, {u"Scan.Bmp", true}, {u"x.jpeg", false},
        {u"x.jpg.txt", false}, {u"bmp", false},      {u".jpg", true},     {u"a b.jpg", true},
        {u"x.jp", false},      {u"a.bmp.jpg", true}, {u"ÉTÉ.JPG", true},  {u"\U0001F4F7.bmp", true},
        {u"a.bmpx", false},    {u"a.bm", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictures.matches(QString::fromUtf16(c.name)), c.matches)
            << QString::fromUtf16(c.name).toStdString();
    // Blanks around a pattern are cut off and empty patterns are skipped, so this mask amounts to
    // "*.png" and "a?c", and "ABC" matches the second.
    EXPECT_TRUE(platform::FileMask(QStringLiteral(" *.png ; ;a?c")).matches("ABC"));
    // U+1F4F7 takes two UTF-16 units, yet a single "?" has to cover it whole.
    EXPECT_TRUE(
        platform::FileMask(QStringLiteral("?.bmp")).matches(QString::fromUtf16(u"\U0001F4F7.BMP")));
    EXPECT_TRUE(platform::FileMask(QStringLiteral("Ä*")).matches(QString::fromUtf16(u"äpfel")));
    // The stars find an a and a b, but no c is left for the end of the name.
    EXPECT_FALSE(platform::FileMask(QStringLiteral("a*b*c")).matches("abab"));
    EXPECT_TRUE(platform::FileMask(QStringLiteral("a*b*c")).matches("aXbYbZc"));
    // A mask made from an empty text matches no name, unlike the default-constructed mask used
    // further down, which lets real.bmp through.
    EXPECT_FALSE(platform::FileMask(QStringLiteral("")).matches("a"));
}

TEST(FolderReading, ListsMatchingRegularFilesInOneCaseInsensitiveOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + u'/';
    for (const char* name : {"b.jpg", "A.BMP", "c.Bmp", "PHOTO.JPG", "a.jpg", "apple.bmp", "x.jpeg",
                             ".hidden.jpg", "notes.txt", "readonly.bmp"})
        touch(d + QString::fromUtf8(name));
    ASSERT_TRUE(QFile::setPermissions(d + "readonly.bmp", QFileDevice::ReadOwner));
    // The name fits the mask, so only its being a folder keeps it out of the files.
    ASSERT_TRUE(QDir(d).mkdir("folder.jpg"));
    link("b.jpg", d + "link.jpg");
    link("link.jpg", d + "linklink.bmp");

    // Links appear under their own names, also when they lead through another link. The full stop
    // sorts before letters, which puts "a.jpg" before "apple.bmp" and "link.jpg" before
    // "linklink.bmp".
    EXPECT_EQ(platform::readFolder(dir.path(), pictures).files,
              (QStringList{"A.BMP", "a.jpg", "apple.bmp", "b.jpg", "c.Bmp", "link.jpg",
                           "linklink.bmp", "PHOTO.JPG", "readonly.bmp"}));
}

// Whatever is not a regular file after following links would block or never
// end when read: none of it reaches the file list, nor the folder list.
TEST(FolderReading, LeavesOutEverythingThatIsNotARegularFileOrAFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + u'/';
    touch(d + "real.bmp");
    // Opening a pipe for reading waits until somebody writes to it, so the listing must tell its
    // kind without opening it.
    ASSERT_EQ(::mkfifo(toNativePath(d + "pipe.jpg").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(toNativePath(d + ".p").constData(), 0600), 0);
    // The pipe's own name is hidden and has no picture extension; the link gives it a visible,
    // matching one, so the kind must be taken from the link's target.
    link(".p", d + "q.bmp");
    link("/dev/zero", d + "z.jpg");
    link("/dev/urandom", d + "u.bmp");
    link("/dev/null", d + "n.bmp");
    link("missing.bmp", d + "broken.bmp");
    // Following this link never arrives anywhere: the system gives up with an error, and the entry
    // is to be left out like a dangling one.
    link("self.jpg", d + "self.jpg");
    makeSocket(d + "s.bmp");
    link("s.bmp", d + "tos.jpg");
    // The same kinds never show as folders either; links to folders do.
    ASSERT_TRUE(QDir(d).mkdir("sub"));
    link("sub", d + "linked");
    link("/dev", d + "devices");
    link("missing", d + "dangling");

    EXPECT_EQ(platform::readFolder(dir.path(), platform::FileMask()).files,
              QStringList{"real.bmp"});
    // The unwanted entries with picture extensions all pass this mask, so it is their kind that
    // must exclude them.
    const platform::FolderEntries both = platform::readFolder(dir.path(), pictures);
    EXPECT_EQ(both.files, QStringList{"real.bmp"});
    EXPECT_EQ(both.folders, (QStringList{"devices", "linked", "sub"}));
}

TEST(FolderReading, SubfoldersLeaveOutHiddenOnesAndFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir d(dir.path());
    for (const char* name : {"beta", "Alpha", ".git", "gamma", "alpha2"})
        ASSERT_TRUE(d.mkdir(QString::fromUtf8(name)));
    touch(dir.path() + "/file");
    link("nowhere", dir.path() + "/dangling");
    // The empty mask lets no file through, yet the folders are all there: the mask does not apply
    // to them.
    EXPECT_EQ(platform::readFolder(dir.path(), platform::FileMask(QString())).folders,
              (QStringList{"Alpha", "alpha2", "beta", "gamma"}));
}

// Names as bytes on disk: those that are not UTF-8 are listed, in their place
// in the order, and give back their own bytes; so does a folder so named.
TEST(FolderReading, NamesThatAreNotUtf8AreListedByTheirBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = toNativePath(dir.path()) + '/';
    // The bytes e9 and e0 would each have to start a longer UTF-8 sequence; followed by "j" or by
    // the end of the name, they are invalid.
    const QByteArray folderBytes = root + "d\xe9j\xe0";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    const QByteArray fileNames[] = {"\xff\xfe.bmp", "b\xe9.jpg", "c\xc3\xa9.jpg", "a.bmp",
                                    "\xe9t\xe9.txt"};
    for (const QByteArray& name : fileNames) {
        // touch turns the path back into bytes, so making these files already needs fromNativePath
        // and toNativePath to be exact inverses.
        touch(fromNativePath(root + name));
        touch(fromNativePath(folderBytes + '/' + name));
    }

    // The undecodable ff fe name comes last, after the ASCII letters, and "\xe9t\xe9.txt" is
    // missing because the mask rejects it.
    const std::vector<QByteArray> pictureBytes{"a.bmp", "b\xe9.jpg", "c\xc3\xa9.jpg",
                                               "\xff\xfe.bmp"};
    const platform::FolderEntries top = platform::readFolder(dir.path(), pictures);
    EXPECT_EQ(bytesOf(top.files), pictureBytes);
    // This has to be an ASSERT, as the lines below read folders[0].
    ASSERT_EQ(bytesOf(top.folders), std::vector<QByteArray>{"d\xe9j\xe0"});
    // For display, each byte that cannot be decoded becomes U+FFFD. That form has lost the bytes,
    // so the path below is joined from the listed name instead.
    EXPECT_EQ(platform::displayPath(top.folders[0]), QString::fromUtf16(u"d\uFFFDj\uFFFD"));

    const QString inner = platform::joinPath(dir.path(), top.folders[0]);
    EXPECT_EQ(toNativePath(inner), folderBytes);
    EXPECT_EQ(bytesOf(platform::readFolder(inner, pictures).files), pictureBytes);
    removeTree(dir.path());
}

// The order is that of a case-insensitive compare with a case-sensitive
// tie-break, on names chosen where folding is not plain ASCII.
TEST(FolderReading, SortOrderIsACaseInsensitiveCompareWithATieBreak) {
    // Several of these differ only by case folding: the Kelvin sign U+212A folds to "k", the three
    // sigmas fold together, and U+10400 and U+10428 are a case pair outside the BMP, each stored
    // as two surrogates.
    const char16_t* const texts[] = {
        u"b",  u"B",  u"a",      u"A",          u"ab",         u"aB",         u"Ab",      u"AB",
        u"a_", u"a-", u"a~",     u"a0",         u"é",          u"É",          u"e\u0301", u"ß",
        u"ẞ",  u"ss", u"SS",     u"\u212A",     u"k",          u"K",          u"σ",       u"ς",
        u"Σ",  u"İ",  u"i",      u"I",          u"ı",          u"ǅ",          u"ǆ",       u"Ǆ",
        u"Z",  u"",   u"\uFFFD", u"\U00010400", u"\U00010428", u"\U0001F4F7",
    };
    QStringList names;
    for (const char16_t* text : texts)
        names << QString::fromUtf16(text);
    names << fromNativePath("\xff") << fromNativePath("\xc3") << fromNativePath("a\xed\xa0\x80");
    // Names equal but for case are ordered by their code units, "A" (0x41) before "a" (0x61).
    // Different names therefore never tie, and each set has exactly one right order.
    const auto reference = [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    QStringList withoutSurrogates;
    for (const QString& name : names)
        if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isSurrogate(); }))
            withoutSurrogates << name;
    // Both sets: names outside the BMP (or bytes carried as lone surrogates) take
    // another path than the common case.
    for (QStringList set : {names, withoutSurrogates}) {
        QStringList expected = set;
        std::sort(expected.begin(), expected.end(), reference);
        // Each round starts from another random order, since the result must not depend on the
        // order in which names arrive.
        for (int round = 0; round < 20; ++round) {
            std::shuffle(set.begin(), set.end(), *QRandomGenerator::global());
            QStringList sorted = set;
            platform::sortNames(sorted);
            ASSERT_EQ(sorted, expected) << "round " << round << " of " << set.size() << " names";
        }
    }
}

// The root already ends in a slash; adding another would give "//a.bmp".
TEST(FolderReading, JoinAddsASlashOnlyWhenTheFolderLacksOne) {
    EXPECT_EQ(platform::joinPath("/home/u", "a.bmp").toStdString(), "/home/u/a.bmp");
    EXPECT_EQ(platform::joinPath("/", "a.bmp").toStdString(), "/a.bmp");
}

TEST(FolderReading, AFolderThatCannotBeReadGivesNoEntries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + "/plain.bmp");
    // One path does not exist, the other is a regular file. Its name matches the mask, so it would
    // show if a file were listed as its own entry.
    for (const QString& path : {dir.path() + "/missing", dir.path() + "/plain.bmp"}) {
        const platform::FolderEntries none = platform::readFolder(path, pictures);
        EXPECT_TRUE(none.files.isEmpty() && none.folders.isEmpty()) << path.toStdString();
    }
}

} // namespace
