#include "app/session_bus.h"

#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>
#include <unistd.h>

namespace session_bus {

namespace {

// D-Bus address syntax: every byte but letters, digits and "-_/.*" as %XX
// (libdbus refuses an address with any other byte unescaped, "~" too).
QByteArray escaped(const QByteArray& value) {
    return value.toPercentEncoding("/*", "~");
}

// The user's own bus socket, "$XDG_RUNTIME_DIR/bus", as libdbus and GLib
// accept it: a socket that belongs to this user.
QByteArray userBusAddress() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QByteArray socket = runtime + "/bus";
    struct stat facts {};
    if (stat(socket.constData(), &facts) != 0 || !S_ISSOCK(facts.st_mode) ||
        facts.st_uid != getuid())
        return {};
    return "unix:path=" + escaped(socket);
}

} // namespace

void pinAddress() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QByteArray user = userBusAddress();
    // An address of no known transport: every connection to it fails at once,
    // and the program runs on without a session bus (no accessibility bridge,
    // no desktop settings from it).
    qputenv("DBUS_SESSION_BUS_ADDRESS", user.isEmpty() ? QByteArray("disabled:") : user);
}

} // namespace session_bus
