#include "platform/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {
void placeWithFrame(QWidget* window, QPoint corner, const QMargins& frame) {
    // The client area is placed, frame counted here: QWidget::move() takes the
    // frame from a cache of its own, which can still say "none" when the window
    // manager has already framed the window.
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}
} // namespace

QMargins frameOf(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QMargins centreOnScreen(QWidget* window) {
    const QMargins frame = frameOf(window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return frame;
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->geometry();
    const QPoint frameCorner(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                             area.y() + std::max(0, (area.height() - outer.height()) / 2));
    placeWithFrame(window, frameCorner, frame);
    return frame;
}

void placeFrameCorner(QWidget* window, QPoint corner) {
    placeWithFrame(window, corner, frameOf(window));
}

void FramedPlacement::placeNow(QWidget* window) {
    placedWithFrame_ = frameOf(window);
    place_(window);
}

void FramedPlacement::shown(QWidget* window) {
    if (placed_) return;
    placed_ = true;
    placeNow(window);
}

void FramedPlacement::activated(QWidget* window) {
    if (activationSeen_) return;
    activationSeen_ = true;
    if (window->windowHandle() && frameOf(window) != placedWithFrame_) placeNow(window);
}

} // namespace platform
