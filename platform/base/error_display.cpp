#include "platform/base/error_display.h"

#include <utility>

namespace platform {

namespace {
ErrorDisplay& installed() {
    static ErrorDisplay display;
    return display;
}
} // namespace

void setErrorDisplay(ErrorDisplay display) {
    installed() = std::move(display);
}

bool showError(const std::exception& error) {
    // A copy: the display may run a modal loop in which another display is installed.
    const ErrorDisplay display = installed();
    if (!display) return false;
    display(error);
    return true;
}

} // namespace platform
