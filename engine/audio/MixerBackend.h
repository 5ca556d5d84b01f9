// The real audio backend over SDL2_mixer. Decoded chunks are kept by clip name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerBackend : public AudioBackend {
public:
    // Null (after logging why) when no audio device can be opened.
    static std::unique_ptr<MixerBackend> Open();
    ~MixerBackend() override;

    void Play(const AudioClip& clip, float volume) override;
    std::string Name() const override { return "mixer"; }

private:
    MixerBackend() = default;
    std::map<std::string, void*> chunks_;  // Mix_Chunk*, kept out of the header
};

}  // namespace engine
