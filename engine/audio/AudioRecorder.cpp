/*
 * Tallies plays by clip name and ignores the volume.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

void AudioRecorder::Play(const AudioClip& clip, float) {
    ++counts_[clip.name];
}

int AudioRecorder::Count(const std::string& clipName) const {
    // Uses find because indexing would add a zero entry to Counts().
    auto it = counts_.find(clipName);
    return it == counts_.end() ? 0 : it->second;
}

int AudioRecorder::Total() const {
    int n = 0;
    for (const auto& [name, count] : counts_) n += count;
    return n;
}

}  // namespace engine
