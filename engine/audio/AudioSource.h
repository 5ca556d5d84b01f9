// A component that plays its clip: the click and shuffle sources under "soundgameobj", a panel's
// sound, the win sound. Play() with no clip, or muted, does nothing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string TypeName() const override { return "AudioSource"; }

    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;

    void Play();
    void PlayOneShot(const AudioClipPtr& other);
    // Plays played so far, for dumps and tests.
    int PlayCount() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace engine
