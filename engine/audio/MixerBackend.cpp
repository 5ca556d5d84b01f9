#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {

// The SDL2_mixer calls the backend makes.
struct MixerCalls {
    int (*Init)(int flags);
    void (*Quit)();
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int count);
    int (*HaltChannel)(int channel);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*VolumeChunk)(Mix_Chunk* chunk, int volume);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
};

#if defined(__EMSCRIPTEN__)
// The browser build links SDL2_mixer in.
const MixerCalls* Mixer() {
    static const MixerCalls calls{
        Mix_Init,        Mix_Quit,       Mix_OpenAudio, Mix_CloseAudio,  Mix_AllocateChannels,
        Mix_HaltChannel, Mix_LoadWAV_RW, Mix_FreeChunk, Mix_VolumeChunk, Mix_PlayChannelTimed};
    return &calls;
}
#else
// Loaded when the device first opens, and kept loaded (the mixer's decoders keep state of their
// own); null after logging why when it is missing.
const MixerCalls* Mixer() {
    static MixerCalls calls{};
    static int loaded = 0;  // 1 loaded, -1 cannot be
    if (loaded) return loaded > 0 ? &calls : nullptr;
    constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
    void* lib = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    bool complete = lib != nullptr;
    auto find = [&](auto& fn, const char* name) {
        if (lib) fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
        if (!fn) complete = false;
    };
    find(calls.Init, "Mix_Init");
    find(calls.Quit, "Mix_Quit");
    find(calls.OpenAudio, "Mix_OpenAudio");
    find(calls.CloseAudio, "Mix_CloseAudio");
    find(calls.AllocateChannels, "Mix_AllocateChannels");
    find(calls.HaltChannel, "Mix_HaltChannel");
    find(calls.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(calls.FreeChunk, "Mix_FreeChunk");
    find(calls.VolumeChunk, "Mix_VolumeChunk");
    find(calls.PlayChannelTimed, "Mix_PlayChannelTimed");
    if (!complete) {
        const char* why = lib ? "it lacks a call the game makes" : dlerror();
        Log::Info(std::string("The sound library ") + kFile + " cannot be loaded (" +
                  (why ? why : "not found") +
                  "): sounds are off. Install the Debian package libsdl2-mixer-2.0-0.");
    }
    loaded = complete ? 1 : -1;
    return complete ? &calls : nullptr;
}
#endif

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

std::unique_ptr<MixerBackend> MixerBackend::Deferred() {
    return std::unique_ptr<MixerBackend>(new MixerBackend());
}

std::unique_ptr<MixerBackend> MixerBackend::Open() {
    auto backend = Deferred();
    if (!backend->OpenDevice()) return nullptr;
    return backend;
}

bool MixerBackend::OpenDevice() {
    if (state_ != State::NotYet) return state_ == State::Open;
    state_ = State::Failed;
    const MixerCalls* mix = Mixer();
    if (!mix) return false;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "): sounds are off");
        return false;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("No audio output (") + Mix_GetError() + "): sounds are off");
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(16);
    state_ = State::Open;
    return true;
}

MixerBackend::~MixerBackend() {
    if (state_ != State::Open) return;
    const MixerCalls* mix = Mixer();
    mix->HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) mix->FreeChunk(static_cast<Mix_Chunk*>(chunk));
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::Prepare() {
    OpenDevice();
}

void MixerBackend::Play(const AudioClip& clip, float volume) {
    if (!OpenDevice()) return;
    const MixerCalls* mix = Mixer();
    auto it = chunks_.find(clip.name);
    if (it == chunks_.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), int(clip.bytes.size()));
        // Closed here: the mixer does not free the stream itself when the bytes are not audio.
        Mix_Chunk* chunk = rw ? mix->LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) Log::Error("Sound \"" + clip.name + "\" does not decode: " + Mix_GetError());
        it = chunks_.emplace(clip.name, chunk).first;  // a bad clip is tried once
    }
    auto* chunk = static_cast<Mix_Chunk*>(it->second);
    if (!chunk) return;
    mix->VolumeChunk(chunk, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    mix->PlayChannelTimed(-1, chunk, 0, -1);
}

}  // namespace engine
