#pragma once
// The system sounds, played through one function so that tests can observe them.

#include <functional>

namespace platform {

enum class Sound {
    Default, // the default beep before a main-window message box
    Error,   // the sound of the default error display
};

void playSound(Sound sound);

// The system's own sound, one file per platform; playSound without an observer.
void playSystemSound(Sound sound);

// Tests: called instead of the real beep while set; pass {} to restore.
void setSoundObserver(std::function<void(Sound)> observer);

} // namespace platform
