/*
 * Opens a regular file and reads it by position. Both public constructors delegate to the private
 * one, which opens the file, checks its type and records its size; readSome() then reads through
 * that descriptor until the destructor closes it.
 */
#include "platform/graphics/picture_file.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"
#include "platform/graphics/file_reads.h"
#include "platform/system/folder_handle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
} // namespace

PictureFile::PictureFile(const QString& path) : PictureFile(AT_FDCWD, path, path) {}

PictureFile::PictureFile(const FolderHandle& folder, const QString& name)
    : PictureFile(folder.native(), name, joinPath(folder.path(), name)) {}

PictureFile::PictureFile(std::intptr_t folder, const QString& name, const QString& path)
    : path_(path) {
    fd_ = ::openat(int(folder), toNativePath(name).constData(), kOpenFlags);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The destructor does not run when this constructor throws, so the descriptor is closed
        // here.
        if (fd_ >= 0) ::close(fd_);
        throw FileOpenError(QStringLiteral("Cannot open file %1").arg(displayPath(path)));
    }
    size_ = st.st_size;
}

PictureFile::~PictureFile() {
    ::close(fd_);
}

std::int64_t PictureFile::readSome(std::int64_t offset, char* out, std::int64_t count) const {
    // A regular file never blocks, so O_NONBLOCK can stay set.
    for (;;) {
        const ssize_t n = readAt(fd_, out, size_t(count), off_t(offset));
        // Only a read that a signal interrupted is tried again; 0 at the end of the file and -1
        // for other errors go back to the caller.
        if (n >= 0 || errno != EINTR) return n;
    }
}

} // namespace platform
