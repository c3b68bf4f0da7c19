#include "device_pixels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>

namespace guitest {

namespace {
QString startFolder; // while the application starts, the screen list's folder is current

void prepareScreens(const char* screens) {
    static QTemporaryDir dir; // removed at exit
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(screens);
    file.close();
    // The platform's arguments are split at each ':', a drive letter's too: the
    // file goes by a name relative to its own folder, made current until the
    // platform has read it.
    startFolder = QDir::currentPath();
    if (!QDir::setCurrent(dir.path())) qFatal("cannot enter %s", qPrintable(dir.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
}

// Runs once the application object has made its platform.
void screensRead() {
    if (!startFolder.isEmpty()) QDir::setCurrent(startFolder);
}
Q_COREAPP_STARTUP_FUNCTION(screensRead)
} // namespace

void prepareScaledScreens() {
    // Sizes in device pixels; the offscreen platform gives each screen its ratio below.
    prepareScreens(R"({"screens": [
        {"name": "ratio2", "x": 0, "y": 0, "width": 2560, "height": 2048},
        {"name": "ratio15", "x": 1280, "y": 0, "width": 2560, "height": 2048}]})");
    qputenv("QT_SCREEN_SCALE_FACTORS", "ratio2=2;ratio15=1.5");
}

void prepareSmallScreen() {
    prepareScreens(
        R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600}]})");
}

QImage distinctPixels(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) << 4 | (y >> 8)));
    return image;
}

QImage deviceShot(QWidget* widget) {
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSizeF exact = QSizeF(widget->size()) * widget->devicePixelRatioF();
    // A width of 101 at ratio 1.5 is 151.5 device pixels, of which 151 are kept; the small addend
    // stops rounding error from costing a whole pixel.
    return shot.copy(0, 0, static_cast<int>(std::floor(exact.width() + 1e-9)),
                     static_cast<int>(std::floor(exact.height() + 1e-9)));
}

QRect shownOneToOne(const QImage& shot, const QImage& picture, QPointF deviceOrigin) {
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    const QImage pic = picture.convertToFormat(QImage::Format_RGB32);
    const QRect inShot = rgb.rect();
    for (const int x : {int(std::floor(deviceOrigin.x())), int(std::ceil(deviceOrigin.x()))}) {
        for (const int y : {int(std::floor(deviceOrigin.y())), int(std::ceil(deviceOrigin.y()))}) {
            const QPoint at(x, y);
            // Only the overlap is compared. A 100 x 50 picture at (-10, 0) in an 80 x 60 shot
            // overlaps in 80 x 50, returned as the picture's part starting at (10, 0).
            const QRect part = QRect(at, pic.size()).intersected(inShot);
            if (part.isEmpty()) continue;
            if (rgb.copy(part) == pic.copy(part.translated(-at))) return part.translated(-at);
        }
    }
    return {};
}

} // namespace guitest
