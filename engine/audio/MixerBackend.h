// The real audio backend over SDL2_mixer. Decoded chunks are kept by clip name. The device opens
// once the game's first frame is on screen (Prepare), or at the first sound if one comes sooner;
// on the desktop SDL2_mixer itself is loaded then, so that neither the library with its tree of
// decoders and synthesisers (fluidsynth, jack, glib, sndfile...) nor the device's start sits on
// the way to that first frame.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerBackend : public AudioBackend {
public:
    // A backend whose device opens later: it is silent, after logging why, if it cannot.
    static std::unique_ptr<MixerBackend> Deferred();
    // The device open now; null (after logging why) when no audio device can be opened.
    static std::unique_ptr<MixerBackend> Open();
    ~MixerBackend() override;

    void Prepare() override;
    void Play(const AudioClip& clip, float volume) override;
    std::string Name() const override { return "mixer"; }

private:
    enum class State { NotYet, Open, Failed };
    MixerBackend() = default;
    bool OpenDevice();

    State state_ = State::NotYet;
    std::map<std::string, void*> chunks_;  // Mix_Chunk*, kept out of the header
};

}  // namespace engine
