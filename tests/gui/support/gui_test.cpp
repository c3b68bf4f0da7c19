#include "gui_test.h"

#include <QDir>
#include <cstdlib>

namespace guitest {

void prepareEnvironment() {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a console (ctest running the Windows build under Wine) QtTest
    // writes its log to the debugger's channel, where nobody reads it.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    static QTemporaryDir runtimeDir; // removed at exit
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
}

} // namespace guitest
