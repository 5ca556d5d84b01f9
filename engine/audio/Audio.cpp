/*
 * Holds the process's one audio backend in a function-local static. Init and Shutdown replace it
 * through Use, which puts a recorder in place of null, so Backend can always dereference it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerBackend.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<AudioRecorder>();
    return backend;
}
}  // namespace

std::string Audio::Init(bool wantDevice) {
    std::unique_ptr<AudioBackend> b;
    if (wantDevice) b = MixerBackend::Open();
    if (!b) b = std::make_unique<AudioRecorder>();
    Use(std::move(b));
    return Backend().Name();
}

void Audio::Shutdown() {
    Use(std::make_unique<AudioRecorder>());
}

AudioBackend& Audio::Backend() {
    return *Current();
}

AudioRecorder* Audio::Recorder() {
    return dynamic_cast<AudioRecorder*>(Current().get());
}

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed here, so references obtained from Backend() must not be
    // kept.
    Current() = backend ? std::move(backend) : std::make_unique<AudioRecorder>();
}

}  // namespace engine
