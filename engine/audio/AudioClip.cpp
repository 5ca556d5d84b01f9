/*
 * Reads a sound file's raw bytes without checking that they are audio.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    // Backends key on this name, so a/click.wav and b/click.ogg count as one sound.
    clip->name = std::filesystem::path(path).stem().string();
    clip->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return clip;
}

}  // namespace engine
