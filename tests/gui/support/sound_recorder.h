#pragma once
// Records the sounds the program makes, through the platform's sound observer.

#include "platform/system/sound.h"

#include <vector>

namespace guitest {

class SoundRecorder {
public:
    SoundRecorder() = default;
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;
    ~SoundRecorder() { stop(); }

    // Forgets what was heard and listens from now on.
    void start();
    // Stops listening; what was heard stays readable.
    void stop();
    const std::vector<platform::Sound>& heard() const { return heard_; }

private:
    std::vector<platform::Sound> heard_;
    bool listening_ = false;
};

} // namespace guitest
