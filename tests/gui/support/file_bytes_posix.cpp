/*
 * Works on native path bytes through POSIX calls, bypassing Qt's file classes.
 */
#include "file_bytes.h"

#include "platform/base/native_path.h"

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace guitest {

bool namesAreBytes() {
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(platform::toNativePath(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // Closes first, so that the descriptor is released even when the write failed or fell short.
    return ::close(fd) == 0 && written;
}

void removeTree(const QString& path) {
    // FTW_DEPTH visits entries before their folder, which must be empty to go; FTW_PHYS keeps
    // links from being followed.
    const auto remove = [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); };
    ::nftw(platform::toNativePath(path).constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace guitest
