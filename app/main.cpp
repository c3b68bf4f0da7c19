// Start-up: the application with its icon and title, the main window first, the
// picture chooser second and hidden, then the message loop.

#include "Picdlg/picdlg.h"
#include "main_window/form1.h"
#include "platform/application.h"

#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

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
    if (!haveDisplay()) {
        std::fputs("duomira: no display found; to run it without one, use: xvfb-run -a duomira\n",
                   stderr);
        return 1;
    }
    platform::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Duomira")); // the window class
    app.setIcon(programIcon());
    app.setTitle(QStringLiteral("Duomira"));
    return app.start([&] {
        app.createForm<TForm1>(); // first created: the main window
        app.createForm<TPicturedialog>(); // hidden until a load shows it
    });
}
