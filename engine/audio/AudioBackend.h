// Where sounds go: SDL2_mixer on a real device, or the recorder (tests, and machines without an
// audio device, where the game carries on silent). Audio::Backend() is the current one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioClip& clip, float volume) = 0;
    // Called once the game's first frame is on screen: what is slow to open (a sound device) may
    // open here rather than on the way to that frame.
    virtual void Prepare() {}
    virtual std::string Name() const = 0;
};

}  // namespace engine
