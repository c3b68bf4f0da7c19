#include "app/display.h"

#include <QtGlobal>

// Windows has one window system, always at hand in a desktop session: there is
// nothing to choose and no display that could be missing.
namespace display {

bool given() {
    return true;
}

void choosePlatform() {}

void printHint(const char* why) {
    qWarning("Duomira cannot start: %s", why);
}

void startPlatform(const std::function<void()>& start) {
    start();
}

} // namespace display
