#include "platform/folder_handle.h"

#include "platform/errors.h"
#include "platform/filectrls/current_folder.h"
#include "platform/native_path.h"

#include <QByteArrayList>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// O_PATH: a folder that may be entered but not listed (search permission
// only) still opens, as it can still be made the current folder.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A path too long for one call is walked a component at a time.
int openPath(const QByteArray& path) {
    if (path.size() < PATH_MAX) return ::open(path.constData(), kFolderFlags);
    int fd = ::open(path.startsWith('/') ? "/" : ".", kFolderFlags);
    for (const QByteArray& part : path.split('/')) {
        if (fd < 0) break;
        if (part.isEmpty()) continue;
        const int next = ::openat(fd, part.constData(), kFolderFlags);
        const int err = errno;
        ::close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

Folder entered(int fd) {
    if (fd < 0) throw InOutError(errno);
    if (::fchdir(fd) != 0) {
        const int err = errno;
        ::close(fd);
        throw InOutError(err);
    }
    try {
        return std::make_shared<const FolderHandle>(fd, currentFolder());
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace

FolderHandle::FolderHandle(std::intptr_t native, QString path)
    : native_(native), path_(std::move(path)) {}

FolderHandle::~FolderHandle() {
    if (native_ >= 0) ::close(int(native_));
}

Folder openFolder(const QString& folder) {
    const int fd = openPath(toNativePath(folder));
    if (fd < 0) throw InOutError(errno);
    return std::make_shared<const FolderHandle>(fd, folder);
}

Folder enterFolder(const QString& folder) {
    return entered(openPath(toNativePath(folder)));
}

Folder enterSubfolder(const FolderHandle& parent, const QString& name) {
    return entered(::openat(int(parent.native()), toNativePath(name).constData(), kFolderFlags));
}

Folder enterStartFolder() {
    const QString folder = startFolder();
    return std::make_shared<const FolderHandle>(::open(".", kFolderFlags), folder);
}

} // namespace platform
