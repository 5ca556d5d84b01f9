// The audio backend of tests and of machines without an audio device: plays nothing, counts what
// would have played, by clip name.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioRecorder : public AudioBackend {
public:
    void Play(const AudioClip& clip, float volume) override;
    std::string Name() const override { return "recorder"; }

    int Count(const std::string& clipName) const;
    int Total() const;
    const std::map<std::string, int>& Counts() const { return counts_; }
    void Clear() { counts_.clear(); }

private:
    std::map<std::string, int> counts_;
};

}  // namespace engine
