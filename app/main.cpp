// Start-up: the window system, the application with its title, the main
// window first, then the message loop; the program icon and the picture
// chooser (hidden) once the main window has painted.

#include "Picdlg/picdlg.h"
#include "app/after_first_paint.h"
#include "app/display.h"
#include "app/session_bus.h"
#include "main_window/form1.h"
#include "platform/filectrls/system_drives.h"
#include "platform/forms/application.h"
#include "platform/graphics/resource_image.h"
#include "platform/system/worker.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <memory>

namespace {

// The program icon at every size the resources hold, each read as the PNG
// file it is (resource_image.h): handed to QIcon::addFile, or asked its size
// through QImageReader, a file has its format looked up among all the image
// plugins, which loads them.
QIcon programIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(platform::readResourceImage(folder.filePath(name))));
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
    app.setTitle(QStringLiteral("Duomira"));
    const int code = app.start([&] {
        TForm1* main = app.createForm<TForm1>(); // first created: the main window
        // The icon, which the window system shows beside the title, and the
        // chooser, hidden until a load shows it, once the main window is on
        // the screen: its first paint need not wait for them.
        startup::afterFirstPaint(main, [&app] {
            app.setIcon(programIcon());
            app.createForm<TPicturedialog>();
        });
        // The drive box's volumes, read in the background once the user sees the window.
        platform::SystemDrives::instance().readAfterFirstPaint(main);
    });
    // A read still running on a worker (a slow or hung volume) would meet the
    // libraries' teardown: the windows are gone, so leave without it.
    if (platform::workerJobRunning()) std::_Exit(code);
    return code;
}
