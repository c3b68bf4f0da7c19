// Start-up: the window system, the application with its icon and title, the
// main window first, the picture chooser second and hidden, then the message loop.

#include "Picdlg/picdlg.h"
#include "app/display.h"
#include "main_window/form1.h"
#include "platform/application.h"

#include <QIcon>
#include <memory>

int main(int argc, char** argv) {
    if (!display::given()) {
        display::printHint("no display found");
        return 1;
    }
    display::choosePlatform();
    std::unique_ptr<platform::Application> application;
    display::startPlatform(
        [&] { application = std::make_unique<platform::Application>(argc, argv); });
    platform::Application& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("Duomira")); // the window class
    app.setIcon(QIcon(QStringLiteral(":/images/mainicon.ico")));
    app.setTitle(QStringLiteral("Duomira"));
    return app.start([&] {
        app.createForm<TForm1>(); // first created: the main window
        app.createForm<TPicturedialog>(); // hidden until a load shows it
    });
}
