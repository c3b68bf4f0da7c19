#include "platform/graphics/file_bytes.h"

#include "platform/errors.h"
#include "platform/native_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

PictureFile::PictureFile(const QString& path) : path_(path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    fd_ = ::open(toNativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd_ >= 0) ::close(fd_);
        throw FileOpenError(QStringLiteral("Cannot open file %1").arg(displayPath(path)));
    }
    size_ = st.st_size;
}

PictureFile::~PictureFile() {
    ::close(fd_);
}

std::int64_t PictureFile::readInto(std::int64_t offset, char* out, std::int64_t count) const {
    // A regular file never blocks, so O_NONBLOCK can stay set.
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, size_t(count - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw GraphicError(QStringLiteral("Cannot read file %1").arg(displayPath(path_)));
        if (n == 0) break; // the file became shorter since it was opened
        done += n;
    }
    return done;
}

QByteArray PictureFile::read(std::int64_t offset, std::int64_t count) const {
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    bytes.truncate(qsizetype(readInto(offset, bytes.data(), count)));
    return bytes;
}

} // namespace platform
