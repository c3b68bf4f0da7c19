/*
 * Hands each requested sound to the observer last set or, while none is set, beeps through
 * QApplication whatever the sound.
 */
#include "platform/sound.h"

#include <QApplication>

namespace platform {
namespace {
std::function<void(Sound)>& observer() {
    static std::function<void(Sound)> instance;
    return instance;
}
} // namespace

void playSound(Sound sound) {
    if (observer())
        observer()(sound);
    else
        QApplication::beep();
}

void setSoundObserver(std::function<void(Sound)> o) {
    observer() = std::move(o);
}

} // namespace platform
