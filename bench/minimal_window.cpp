// The start-up baseline: the least a Qt Widgets program does to show an empty
// window with the main window's client size (834 x 683, fixed).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(834, 683);
    window.show();
    return QApplication::exec();
}
