/*
 * Keeps one depth for the whole process.
 */
#include "platform/graphics/screen_depth.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
int depth = 24;
}

int screenDepth() {
    return depth;
}

void captureScreenDepth() {
    // Without a primary screen the earlier value stays, 24 at first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) depth = screen->depth();
}

void setScreenDepth(int bitsPerPixel) {
    depth = bitsPerPixel;
}

} // namespace platform
