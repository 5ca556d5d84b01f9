#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {

#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine without a sound card libasound writes a dozen lines of its own to stderr while SDL
// looks for a device ("cannot find card '0'", "Unknown PCM default"); SDL tells us the outcome,
// which goes to the log. So libasound's messages are silenced, in the copy SDL itself is going to
// load; it stays loaded, as SDL keeps using it.
void QuietAlsa() {
#if defined(__linux__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
#endif
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "): sounds are off");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("No audio output (") + Mix_GetError() + "): sounds are off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::Play(const AudioClip& clip, float volume) {
    auto it = chunks_.find(clip.name);
    if (it == chunks_.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), int(clip.bytes.size()));
        // Closed here: the mixer does not free the stream itself when the bytes are not audio.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) Log::Error("Sound \"" + clip.name + "\" does not decode: " + Mix_GetError());
        it = chunks_.emplace(clip.name, chunk).first;  // a bad clip is tried once
    }
    auto* chunk = static_cast<Mix_Chunk*>(it->second);
    if (!chunk) return;
    Mix_VolumeChunk(chunk, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace engine
