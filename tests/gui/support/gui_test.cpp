/*
 * Prepares the environment before the application object exists; a platform already chosen is
 * kept, and the runtime directory is open to its owner only.
 */
#include "gui_test.h"

#include <QDir>
#include <cstdlib>

namespace guitest {

void prepareEnvironment() {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir runtimeDir; // removed at exit
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
}

} // namespace guitest
