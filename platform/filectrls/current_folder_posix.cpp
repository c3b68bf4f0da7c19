/*
 * Reads and changes the process's current folder through getcwd and chdir, throwing InOutError on
 * failure.
 */
#include "platform/filectrls/current_folder.h"

#include "platform/errors.h"
#include "platform/native_path.h"

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

namespace platform {

QString currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        // ERANGE only means that the path did not fit, so the buffer doubles and getcwd runs
        // again.
        if (errno != ERANGE) throw InOutError(errno);
        buffer.resize(buffer.size() * 2);
    }
    return fromNativePath(QByteArray(buffer.data()));
}

void changeCurrentFolder(const QString& folder) {
    if (::chdir(toNativePath(folder).constData()) != 0) throw InOutError(errno);
}

} // namespace platform
