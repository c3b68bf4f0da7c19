#include "app/display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace display {

namespace {

QByteArray variable(const char* name) {
    return qgetenv(name);
}

// A message the toolkit gave while the platform started, held until it is
// known whether the start succeeded.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

std::vector<HeldMessage> held;

// Wayland first, X11 (Xwayland) where the Wayland plugin is missing or its
// display does not open.
constexpr char waylandThenX11[] = "wayland;xcb";

// What one platform could not open.
QByteArray failureOf(const QByteArray& platform) {
    if (platform == "xcb") return "the display \"" + variable("DISPLAY") + '"';
    if (platform == "wayland") {
        const QByteArray name = variable("WAYLAND_DISPLAY");
        return "the Wayland display \"" + (name.isEmpty() ? QByteArray("wayland-0") : name) + '"';
    }
    return {};
}

// What could not be opened, for the hint.
QByteArray failure() {
    const QByteArray platform = variable("QT_QPA_PLATFORM");
    if (platform == waylandThenX11)
        return "cannot open " + failureOf("wayland") + " nor " + failureOf("xcb");
    const QByteArray what = failureOf(platform);
    if (!what.isEmpty()) return "cannot open " + what;
    return "cannot start the platform \"" + platform + '"';
}

// Whether the toolkit said it found no plugin at all for a platform (as
// opposed to one that could not open its display).
bool saysPluginMissing(const HeldMessage& m, const char* platform) {
    return m.category == "qt.qpa.plugin" &&
           m.text.startsWith(QLatin1String("Could not find the Qt platform plugin \"") +
                             QLatin1String(platform) + QLatin1Char('"'));
}

bool pluginMissing() {
    for (const HeldMessage& m : held)
        if (saysPluginMissing(m, "wayland")) return true;
    return false;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit would abort: no platform could be started.
        const QByteArray platform = variable("QT_QPA_PLATFORM");
        if (platform.startsWith("wayland") && platform != waylandThenX11 && pluginMissing()) {
            std::fputs("duomira: cannot start on Wayland: Qt's Wayland platform plugin is not "
                       "installed (install the package qt6-wayland)\n",
                       stderr);
            std::fflush(stderr);
        } else {
            printHint(failure().constData());
        }
        std::_Exit(1);
    }
    held.push_back({type, context.file ? context.file : "",
                    context.function ? context.function : "",
                    context.category ? context.category : "", context.line, text});
}

} // namespace

bool given() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!variable(name).isEmpty()) return true;
    return false;
}

void choosePlatform() {
    if (!variable("QT_QPA_PLATFORM").isEmpty()) return;
    const bool wayland = !variable("WAYLAND_DISPLAY").isEmpty();
    const bool x11 = !variable("DISPLAY").isEmpty();
    if (wayland && x11 && variable("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", waylandThenX11);
    else if (x11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
}

void printHint(const char* why) {
    std::fprintf(stderr, "duomira: %s; to run it without one, use: xvfb-run -a duomira\n", why);
    std::fflush(stderr);
}

void startPlatform(const std::function<void()>& start) {
    const QtMessageHandler previous = qInstallMessageHandler(holdOrFail);
    start();
    qInstallMessageHandler(previous);
    // Without Qt's Wayland plugin a Wayland session runs the program on
    // Xwayland, as chosen: no warning for that.
    const bool onFallback = variable("QT_QPA_PLATFORM") == waylandThenX11;
    for (const HeldMessage& m : held) {
        if (onFallback && saysPluginMissing(m, "wayland")) continue;
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        previous(m.type, context, m.text);
    }
    held.clear();
}

} // namespace display
