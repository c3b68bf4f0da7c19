#include "platform/controls/screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/private/qwindow_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>

namespace platform {

namespace {

void placeWithFrame(QWidget* window, QPoint corner, const QMargins& frame) {
    // The client area is placed, frame counted here: QWidget::move() takes the
    // frame from a cache of its own, which can still say "none" when the window
    // manager has already framed the window.
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
    // The frame's corner is then given to the window system as such, so that
    // the window manager puts it on the very device pixel: on a scaled screen a
    // frame of an odd number of device pixels is rounded in layout pixels, and
    // the client's corner less that frame misses by one.
    if (QWindow* handle = window->windowHandle()) handle->setFramePosition(corner);
}

const QScreen* screenOf(const QWidget* window, const QRect& outer) {
    if (const QScreen* s = QGuiApplication::screenAt(outer.center())) return s;
    if (const QScreen* s = QGuiApplication::screenAt(outer.topLeft())) return s;
    return window->screen();
}

// A corner inside area on one axis: the far edge first, then the near edge, so
// that a window too large for the area starts at the area's start.
int inside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The corner at which outer lies centred in area by integer halves, never
// before the area's start.
QPoint centredCorner(QSize outer, const QRect& area) {
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

} // namespace

QMargins frameOf(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QPoint cornerInside(QPoint corner, QSize outer, const QRect& area) {
    return {inside(corner.x(), outer.width(), area.x(), area.width()),
            inside(corner.y(), outer.height(), area.y(), area.height())};
}

void centreOnScreen(QWidget* window) {
    const QMargins frame = frameOf(window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    placeWithFrame(window, centredCorner(window->size().grownBy(frame), screen->geometry()), frame);
    // On a scaled screen the halves are taken in device pixels, the frame's
    // own among them: in layout pixels a frame of an odd number of device
    // pixels is rounded, and the centre misses by one.
    QWindow* handle = window->windowHandle();
    QPlatformWindow* native = handle ? handle->handle() : nullptr;
    if (!native || !screen->handle() || handle->devicePixelRatio() == 1.0) return;
    const QSize size = QHighDpi::toNativePixels(window->size(), handle);
    const QPoint corner =
        centredCorner(size.grownBy(native->frameMargins()), screen->handle()->geometry());
    QWindowPrivate::get(handle)->positionPolicy = QWindowPrivate::WindowFrameInclusive;
    native->setGeometry(QRect(corner, size));
}

void placeFrameCorner(QWidget* window, QPoint corner) {
    const QMargins frame = frameOf(window);
    const QRect outer(corner, window->size().grownBy(frame));
    const QScreen* screen = screenOf(window, outer);
    placeWithFrame(
        window, screen ? cornerInside(corner, outer.size(), screen->availableGeometry()) : corner,
        frame);
}

void keepInsideScreen(QWidget* window) {
    const QMargins frame = frameOf(window);
    const QRect outer = window->geometry().marginsAdded(frame);
    const QScreen* screen = screenOf(window, outer);
    if (!screen) return;
    const QPoint corner = cornerInside(outer.topLeft(), outer.size(), screen->availableGeometry());
    if (corner != outer.topLeft()) placeWithFrame(window, corner, frame);
}

void FramedPlacement::placeNow(QWidget* window) {
    placedWithFrame_ = frameOf(window);
    place_(window);
}

void FramedPlacement::shown(QWidget* window) {
    if (placed_) {
        keepInsideScreen(window);
        keepInsideOnActivation_ = true;
        return;
    }
    placed_ = true;
    placeNow(window);
}

void FramedPlacement::activated(QWidget* window) {
    if (keepInsideOnActivation_) {
        keepInsideOnActivation_ = false;
        keepInsideScreen(window);
    }
    if (activationSeen_) return;
    activationSeen_ = true;
    if (window->windowHandle() && frameOf(window) != placedWithFrame_) placeNow(window);
}

} // namespace platform
