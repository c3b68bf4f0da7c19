// Opening picture files: anything but a regular file is refused at once, a
// file is read no further than its format needs, so that no entry of a folder
// can block the program or exhaust its memory, and a file that turns out
// shorter than its size while it is read is not loaded.

#include "picture_test_support.h"
#include "platform/base/errors.h"
#include "platform/graphics/file_reads.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_reader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

using platform::Picture;
using namespace picture_test;

constexpr qint64 kGiB = qint64(1) << 30;

// The file's first bytes followed by a hole up to `size`: it takes no disk
// space, yet reading it whole would take `size` bytes of memory.
QString writeSparse(const QString& dir, const QString& name, const QByteArray& start, qint64 size) {
    QString path = writeFile(dir, name, start);
    EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
    return path;
}

TEST(PictureFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    QTemporaryDir dir;
    const QString d = dir.path();
    auto local = [](const QString& p) { return QFile::encodeName(p); };
    ASSERT_EQ(::mkfifo(local(d + "/pipe.bmp").constData(), 0600), 0);
    ASSERT_EQ(::symlink("pipe.bmp", local(d + "/q.bmp").constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", local(d + "/z.jpg").constData()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", local(d + "/u.jpg").constData()), 0);
    ASSERT_EQ(::symlink("/dev/null", local(d + "/n.bmp").constData()), 0);
    ASSERT_TRUE(QDir(d).mkdir("folder.jpg"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = local(d + "/s.bmp");
    ASSERT_LT(size_t(sockPath.size()), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    for (const char* name :
         {"pipe.bmp", "q.bmp", "z.jpg", "u.jpg", "n.bmp", "folder.jpg", "s.bmp"}) {
        const QString path = d + u'/' + QString::fromUtf8(name);
        EXPECT_EQ(loadError(path), "Cannot open file " + path);
    }
    ::close(sock);
}

TEST(PictureFile, OnlyWhatTheFormatNeedsIsRead) {
    QTemporaryDir dir;
    const QString d = dir.path();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(qRgb(10, 200, 30));
    const QByteArray bmp24 = bmpOf(photo);
    ASSERT_EQ(bmp24.size(), 54 + 40 * 3 * 30);
    const QByteArray bmp8 = bmpOf(photo.convertToFormat(QImage::Format_Indexed8));
    // An 8-bit bitmap whose pixel data would begin 4 GB into the file.
    QByteArray farData = bmp8.left(54 + 256 * 4);
    qToLittleEndian(quint32(0xF0000000), farData.data() + 10);
    const struct {
        const char* name;
        QByteArray start;
        qint64 size;
        QString outcome;
    } cases[] = {
        {"x.bmp", QByteArray(), 6 * kGiB, "Bitmap image is not valid"},
        {"header.bmp", bmp24.left(54), 6 * kGiB, "(loaded)"},
        {"bits8.bmp", bmp8, 3 * kGiB, "(loaded)"},
        {"far.bmp", farData, 6 * kGiB, "Bitmap image is not valid"},
        {"large.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4), kGiB + 1, "Picture file too large"},
        {"zeros.jpg", QByteArray(), kGiB, QStringLiteral("JPEG error #%1").arg(JERR_NO_SOI)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 peakBefore = peakResident();
        const QString path = writeSparse(d, c.name, c.start, c.size);
        EXPECT_EQ(loadError(path), c.outcome);
        // Reading any of these whole would raise the peak by a gigabyte or more.
        EXPECT_LT(peakResident() - peakBefore, 256 << 20);
    }
}

// A file system under the reader: it truncates the file at a given read, or
// gives nothing past a given offset while the file keeps its stated size.
struct ShrinkingFile {
    static inline QByteArray path;
    static inline int truncateAtRead = 0; // 0: never
    static inline off_t truncateTo = 0;
    static inline off_t endsAt = -1; // -1: where the file ends
    static inline int reads = 0;

    static ssize_t read(int fd, void* buffer, size_t count, off_t offset) {
        if (++reads == truncateAtRead) {
            EXPECT_EQ(::truncate(path.constData(), truncateTo), 0);
        }
        if (endsAt >= 0) {
            if (offset >= endsAt) return 0;
            count = std::min(count, size_t(endsAt - offset));
        }
        return ::pread(fd, buffer, count, offset);
    }
};

TEST(PictureFile, AFileThatEndsBeforeItsSizeIsNotLoaded) {
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x, y, x ^ y));
    // An 8-bit bitmap is read whole with its checks; a 24-bit one streams
    // its rows from the file; a JPEG file is read whole at load.
    const QByteArray bmp8 = bmpOf(photo.convertToFormat(QImage::Format_Indexed8));
    const QByteArray bmp24 = bmpOf(photo);
    const QByteArray jpeg = encodeJpeg(photo);
    // Streamed in blocks: three of them.
    const QByteArray large = bmpOf(photo.scaled(1200, 1500));
    const struct {
        const char* name;
        QByteArray bytes;
        int truncateAtRead;
        qint64 truncateTo; // < 0: from the end
        qint64 endsAt;     // < 0: from the end; 0: none
        bool loads;
    } cases[] = {
        {"whole.bmp", bmp24, 0, 0, 0, true},
        {"whole.jpg", jpeg, 0, 0, 0, true},
        {"before-first-read.bmp", bmp8, 1, 1000, 0, false},
        {"after-headers.bmp", bmp8, 2, -1, 0, false},
        {"streamed-after-headers.bmp", bmp24, 2, 20000, 0, false},
        {"streamed-last-byte.bmp", bmp24, 2, -1, 0, false},
        {"streamed-after-a-block.bmp", large, 3, -1, 0, false},
        {"streamed-ends-in-the-last-block.bmp", large, 0, 0, -1, false},
        {"after-signature.jpg", jpeg, 2, -100, 0, false},
        {"reads-end-early.bmp", bmp24, 0, 0, -300, false},
        {"reads-end-early-8.bmp", bmp8, 0, 0, -1, false},
        {"reads-end-early.jpg", jpeg, 0, 0, -1, false},
    };
    const auto restore = qScopeGuard([] { platform::setPositionalRead(nullptr); });
    platform::setPositionalRead(&ShrinkingFile::read);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir.path(), c.name, c.bytes);
        const qint64 size = c.bytes.size();
        ShrinkingFile::path = QFile::encodeName(path);
        ShrinkingFile::reads = 0;
        ShrinkingFile::truncateAtRead = c.truncateAtRead;
        ShrinkingFile::truncateTo = off_t(c.truncateTo < 0 ? size + c.truncateTo : c.truncateTo);
        ShrinkingFile::endsAt =
            c.endsAt == 0 ? -1 : off_t(c.endsAt < 0 ? size + c.endsAt : c.endsAt);
        EXPECT_EQ(loadError(path), c.loads ? "(loaded)" : "Cannot read file " + path);
        EXPECT_GT(ShrinkingFile::reads, 0);
    }
}

// A file system that records each read asked of it and gives at most
// `largest` bytes a call.
struct RecordedReads {
    static inline std::vector<size_t> asked;
    static inline size_t largest = 0; // 0: all asked
    static ssize_t read(int fd, void* buffer, size_t count, off_t offset) {
        asked.push_back(count);
        return ::pread(fd, buffer, largest ? std::min(count, largest) : count, offset);
    }
};

// A bitmap streamed from the file takes one read per block, not per row, and
// gives the pixels that its bytes give, however little each read returns.
TEST(PictureFile, ABitmapIsReadInLargeBlocks) {
    QTemporaryDir dir;
    QImage photo(1500, 1000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x, y, x ^ y));
    const QByteArray bytes = bmpOf(photo); // 4.5 MB, rows of 4,500 bytes
    const QString path = writeFile(dir.path(), "large.bmp", bytes);
    const QImage expected = platform::readBitmap(platform::PictureFile(path)); // plain reads
    const auto restore = qScopeGuard([] {
        platform::setPositionalRead(nullptr);
        RecordedReads::largest = 0;
    });
    platform::setPositionalRead(&RecordedReads::read);

    RecordedReads::asked.clear();
    EXPECT_TRUE(samePixels(platform::readBitmap(platform::PictureFile(path)), expected));
    const auto& asked = RecordedReads::asked;
    ASSERT_GE(asked.size(), 3u);
    EXPECT_LE(asked.size(), 2 + size_t(bytes.size() / platform::kReadBlockBytes));
    // Past the headers, every read but the last asks for a block of 1 MiB or more.
    for (size_t i = 1; i + 1 < asked.size(); ++i)
        EXPECT_GE(asked[i], size_t(1) << 20) << "read " << i;

    RecordedReads::largest = 4096;
    RecordedReads::asked.clear();
    EXPECT_TRUE(samePixels(platform::readBitmap(platform::PictureFile(path)), expected));
    EXPECT_GT(RecordedReads::asked.size(), size_t(bytes.size() / 4096));
}

// The same without a stand-in: the file truncated on disk between the open
// that took its size and the reads.
TEST(PictureFile, AFileTruncatedAfterItWasOpenedIsNotRead) {
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(qRgb(10, 200, 30));
    const QString path = writeFile(dir.path(), "x.bmp", bmpOf(photo));
    const platform::PictureFile file(path);
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(file.size() / 2)), 0);
    EXPECT_THROW(platform::readBitmap(file), platform::GraphicError);
    EXPECT_THROW(file.read(0, file.size()), platform::GraphicError);
    EXPECT_EQ(file.read(0, 54).size(), 54);
}

} // namespace
