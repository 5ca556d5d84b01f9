/*
 * Passes clips to the current backend; one-shots share the source's volume, mute and play count.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Play() {
    PlayOneShot(clip);
}

void AudioSource::PlayOneShot(const AudioClipPtr& other) {
    if (!other || mute) return;
    ++plays_;
    Audio::Backend().Play(*other, volume);
}

}  // namespace engine
