#include "platform/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

QMargins frameOf(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QMargins centreOnScreen(QWidget* window) {
    const QMargins frame = frameOf(window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame;
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->geometry();
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
    return frame;
}

} // namespace platform
