#include "platform/system/folder_handle.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/system/current_folder.h"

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

std::unique_ptr<FolderHandle> opened(int fd, const QString& path) {
    if (fd < 0) throw InOutError(errno);
    return std::make_unique<FolderHandle>(fd, path);
}

} // namespace

FolderHandle::FolderHandle(std::intptr_t native, QString path)
    : native_(native), path_(std::move(path)) {}

FolderHandle::~FolderHandle() {
    if (native_ >= 0) ::close(int(native_));
}

std::unique_ptr<FolderHandle> openFolder(const QString& folder) {
    return opened(openPath(toNativePath(folder)), folder);
}

std::unique_ptr<FolderHandle> openSubfolder(const FolderHandle& parent, const QString& name) {
    const QString path =
        parent.path().endsWith(u'/') ? parent.path() + name : parent.path() + u'/' + name;
    return opened(::openat(int(parent.native()), toNativePath(name).constData(), kFolderFlags),
                  path);
}

void enterFolder(FolderHandle& folder) {
    if (::fchdir(int(folder.native())) != 0) throw InOutError(errno);
    folder.path_ = currentFolder();
}

std::unique_ptr<FolderHandle> openStartFolder() {
    const QString folder = startFolder();
    return std::make_unique<FolderHandle>(::open(".", kFolderFlags), folder);
}

} // namespace platform
