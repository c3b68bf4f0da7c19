#include "platform/system/sound.h"

#include <QApplication>

namespace platform {

// X11 has one bell for every kind of sound.
void playSystemSound(Sound) {
    QApplication::beep();
}

} // namespace platform
