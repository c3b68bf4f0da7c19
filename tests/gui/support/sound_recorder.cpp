/*
 * Collects the sounds reported to the platform's observer from start() until stop(), which removes
 * that observer again.
 */
#include "sound_recorder.h"

namespace guitest {

void SoundRecorder::start() {
    heard_.clear();
    platform::setSoundObserver([this](platform::Sound s) { heard_.push_back(s); });
    listening_ = true;
}

void SoundRecorder::stop() {
    if (!listening_) return;
    platform::setSoundObserver({});
    listening_ = false;
}

} // namespace guitest
