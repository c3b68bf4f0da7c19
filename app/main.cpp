// Start-up: the window system, the application with its icon and title, the
// main window first, the picture chooser second and hidden, then the message loop.

#include "Picdlg/picdlg.h"
#include "app/display.h"
#include "app/session_bus.h"
#include "main_window/form1.h"
#include "platform/forms/application.h"
#include "platform/system/worker.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <cstdlib>
#include <memory>

namespace {

// The program icon at every size the resources hold, each taken at its own size.
QIcon programIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString path = folder.filePath(name);
        icon.addFile(path, QImageReader(path).size());
    }
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    if (!display::given()) {
        display::printHint("no display found");
        return 1;
    }
    session_bus::pinAddress();
    display::choosePlatform();
    std::unique_ptr<platform::Application> application;
    display::startPlatform(
        [&] { application = std::make_unique<platform::Application>(argc, argv); });
    platform::Application& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("Duomira")); // the window class
    // The desktop entry's name: the Wayland app id, and what docks match windows on.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.duomira.duomira"));
    app.setIcon(programIcon());
    app.setTitle(QStringLiteral("Duomira"));
    const int code = app.start([&] {
        app.createForm<TForm1>();         // first created: the main window
        app.createForm<TPicturedialog>(); // hidden until a load shows it
    });
    // A read still running on a worker (a slow or hung volume) would meet the
    // libraries' teardown: the windows are gone, so leave without it.
    if (platform::workerJobRunning()) std::_Exit(code);
    return code;
}
