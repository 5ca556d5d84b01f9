// The process's audio output: picks SDL2_mixer or the recorder at start-up. AudioSource plays
// through Audio::Backend().
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {

class Audio {
public:
    // Opens SDL2_mixer when `wantDevice`, else (or when that fails, after logging) uses a fresh
    // recorder. Returns the backend's name.
    static std::string Init(bool wantDevice);
    static void Shutdown();
    // Never null: a recorder until Init says otherwise.
    static AudioBackend& Backend();
    // The recorder when it is the backend, else null.
    static AudioRecorder* Recorder();
    static void Use(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
