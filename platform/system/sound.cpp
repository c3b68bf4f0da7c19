/*
 * Sends a sound to the observer, or to the system while none is set.
 */
#include "platform/system/sound.h"

namespace platform {
namespace {
std::function<void(Sound)>& observer() {
    // Built on the first call, so static initialisers elsewhere can use it.
    static std::function<void(Sound)> instance;
    return instance;
}
} // namespace

void playSound(Sound sound) {
    if (observer())
        observer()(sound);
    else
        playSystemSound(sound);
}

void setSoundObserver(std::function<void(Sound)> o) {
    observer() = std::move(o);
}

} // namespace platform
