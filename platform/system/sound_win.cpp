#include "platform/system/sound.h"

#include <windows.h>

namespace platform {

void playSystemSound(Sound sound) {
    // The default beep, and the error sound that an error box plays.
    ::MessageBeep(sound == Sound::Error ? MB_ICONHAND : MB_OK);
}

} // namespace platform
