// Picture files on Windows: opened with CreateFileW and refused unless the
// system says it is a disk file; read by position.

#include "platform/base/errors.h"
#include "platform/graphics/picture_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PictureFileWindows, RefusesWhatIsNotADiskFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipeName =
        QStringLiteral("\\\\.\\pipe\\duomira-test-%1").arg(::GetCurrentProcessId());
    HANDLE pipe = ::CreateNamedPipeW(pipeName.toStdWString().c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const QString refused[] = {
        QDir::toNativeSeparators(dir.path()), // a folder
        QStringLiteral("NUL"),                // a character device
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing.bmp"))),
        pipeName,
    };
    for (const QString& path : refused) {
        try {
            platform::PictureFile file(path);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const platform::FileOpenError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot open file ") + path);
        }
    }
    ::CloseHandle(pipe);
}

TEST(PictureFileWindows, ReadsByPositionAndStopsAtTheEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.bmp")));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("BM0123456789");
    out.close();
    {
        const platform::PictureFile file(path);
        EXPECT_EQ(file.size(), 12);
        EXPECT_EQ(file.read(2, 4), QByteArray("0123"));
        EXPECT_EQ(file.read(0, 2), QByteArray("BM")); // no shared position
        EXPECT_EQ(file.read(10, 100), QByteArray("89"));
        EXPECT_EQ(file.read(50, 10), QByteArray());
        // Others may not write nor delete the file while it is open.
        EXPECT_FALSE(QFile::remove(path));
    }
    EXPECT_TRUE(QFile::remove(path)); // closed with the object
}

} // namespace
