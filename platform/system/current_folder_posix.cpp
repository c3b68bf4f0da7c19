/*
 * Reads and changes the working folder through getcwd and chdir, a failure becoming InOutError
 * with errno; the start folder falls back from the current one to HOME, then to the root.
 */
#include "platform/system/current_folder.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <unistd.h>
#include <vector>

namespace platform {

QString currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) throw InOutError(errno);
        // ERANGE means the path did not fit: after 4096 bytes, say, the next try has 8192.
        buffer.resize(buffer.size() * 2);
    }
    return fromNativePath(QByteArray(buffer.data()));
}

namespace {

std::optional<QString> enteredFolder(const QByteArray& folder) {
    // An unset HOME arrives here as an empty array and is passed over.
    if (folder.isEmpty() || ::chdir(folder.constData()) != 0) return std::nullopt;
    try {
        // Asked back from the system, so links in HOME come out resolved.
        return currentFolder();
    } catch (const InOutError&) {
        return std::nullopt;
    }
}

} // namespace

QString startFolder() {
    try {
        return currentFolder();
    } catch (const InOutError&) {
        // A working folder removed before the program started.
    }
    for (const QByteArray& folder : {qgetenv("HOME"), QByteArray("/")})
        if (const std::optional<QString> entered = enteredFolder(folder)) return *entered;
    return QStringLiteral("/");
}

void changeCurrentFolder(const QString& folder) {
    if (::chdir(toNativePath(folder).constData()) != 0) throw InOutError(errno);
}

} // namespace platform
