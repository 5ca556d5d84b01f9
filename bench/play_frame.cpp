// One frame of the real play screen (level 2 opened by the real scene builder from the sample
// package, its first stage shown) painted by the offscreen software renderer, against the cheapest
// plain-SDL frame of the same picture: the finished frame pre-composited into one texture in the
// target's own pixel format and copied unblended, so that SDL copies rows instead of converting
// every pixel (a texture in another format costs about four times as much). And the frame drawn
// the old way (every call straight onto the canvas, shadows apart), the frame of a tap, the still
// frame (nothing changed, nothing painted) and the frame with no renderer at all (updates only).
//
// With an X display (Xvfb with a 722x1312 screen gives a 720x1280 window, Mesa's llvmpipe draws)
// the same frames in SDL's GL renderer, against the same plain copy in a window of that size:
//   xvfb-run -s "-screen 0 722x1312x24" bench/bench_play_frame --benchmark_filter=Gl
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Scenes/GameScenes.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Log.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"

namespace {

namespace fs = std::filesystem;
using engine::GameRunner;

struct PlayScreen {
    fs::path dir;
    std::unique_ptr<GameRunner> run;

    explicit PlayScreen(GameRunner::RendererKind kind) {
        dir = fs::temp_directory_path() / ("quorna-bench-play-" + std::to_string(getpid()));
        fs::create_directories(dir);
        SavesXMLLogic::path = (dir / "save.atgame").string();
        SaveValue save;
        save.lanindex = 0;
        save.progress_ended_levels[0] = 1;
        save.ValueSave();
        GameRunner::Options o;
        o.renderer = kind;
        o.quietLog = true;
        o.seed = 7;
        o.dataDir = dir.string();
        o.contentDir = std::string(QUORNA_BINARY_DIR) + "/data";
        // The desktop store, as the game's main installs it.
        engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());
        run = std::make_unique<GameRunner>(o);
        run->Register(RegisterGameScenes);
        LevelDirectStart::requestedLevel = 1;
        run->LoadScene(1);
        LevelDirectStart::requestedLevel = -1;
        run->Wait(3);  // the photo faded in, the tiles settled, every texture made
    }
    ~PlayScreen() {
        run.reset();
        SavesXMLLogic::path.clear();
        fs::remove_all(dir);
    }
};

// Painted in full every frame, as while something moves.
void BM_PlayScreenFrame(benchmark::State& state) {
    PlayScreen play(GameRunner::RendererKind::Offscreen);
    for (auto _ : state) {
        play.run->Renderer()->Invalidate();
        play.run->Frames(1);
    }
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

// The same, drawn call by call straight onto the canvas with every shadow a shape of its own, as
// frames were drawn before the layer.
void BM_PlayScreenFrameDirect(benchmark::State& state) {
    PlayScreen play(GameRunner::RendererKind::Offscreen);
    play.run->Renderer()->SetDirect(true);
    for (auto _ : state) {
        play.run->Renderer()->Invalidate();
        play.run->Frames(1);
    }
}
BENCHMARK(BM_PlayScreenFrameDirect)->Unit(benchmark::kMillisecond);

// A tile tapped (selected, then let go at the next tap) and its frame: only what changed drawn.
void BM_PlayScreenTapFrame(benchmark::State& state) {
    PlayScreen play(GameRunner::RendererKind::Offscreen);
    int64_t frames = play.run->Renderer()->FramesDrawn();
    for (auto _ : state) play.run->Tap("name=Buttontext");
    state.counters["frames"] =
        double(play.run->Renderer()->FramesDrawn() - frames) / double(state.iterations());
}
BENCHMARK(BM_PlayScreenTapFrame)->Unit(benchmark::kMillisecond);

// Nothing moves: the frame is worked out and found to be the picture already drawn.
void BM_PlayScreenStillFrame(benchmark::State& state) {
    PlayScreen play(GameRunner::RendererKind::Offscreen);
    int64_t painted = play.run->Renderer()->FramesPainted();
    for (auto _ : state) play.run->Frames(1);
    state.counters["painted"] = double(play.run->Renderer()->FramesPainted() - painted);
}
BENCHMARK(BM_PlayScreenStillFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayScreenUpdateOnly(benchmark::State& state) {
    PlayScreen play(GameRunner::RendererKind::None);
    for (auto _ : state) play.run->Frames(1);
}
BENCHMARK(BM_PlayScreenUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainSdlPrecomposited(benchmark::State& state) {
    std::vector<uint32_t> px;
    {
        PlayScreen play(GameRunner::RendererKind::Offscreen);
        play.run->Frames(1);
        px = play.run->Renderer()->Pixels();  // 0xRRGGBBAA
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    // The texture in the target's format: a fair copy, row by row, as a game would keep it.
    SDL_Texture* frame =
        SDL_CreateTexture(r, target->format->format, SDL_TEXTUREACCESS_STATIC, 720, 1280);
    std::vector<uint8_t> bytes(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t p = px[i];  // 0xRRGGBBAA
        const uint32_t mapped =
            SDL_MapRGBA(target->format, Uint8(p >> 24), Uint8(p >> 16), Uint8(p >> 8), Uint8(p));
        std::memcpy(&bytes[i * 4], &mapped, 4);
    }
    SDL_UpdateTexture(frame, nullptr, bytes.data(), 720 * 4);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlPrecomposited)->Unit(benchmark::kMillisecond);

// SDL's GL renderer, in a window; skipped without a display.
bool HasDisplay(benchmark::State& state) {
    if (getenv("DISPLAY")) return true;
    state.SkipWithError("no X display (run under xvfb-run)");
    return false;
}

void GlFrame(benchmark::State& state, bool direct) {
    if (!HasDisplay(state)) return;
    PlayScreen play(GameRunner::RendererKind::Window);
    if (!play.run->Renderer()) {
        state.SkipWithError("no window");
        return;
    }
    play.run->Renderer()->SetDirect(direct);
    for (auto _ : state) {
        play.run->Renderer()->Invalidate();
        play.run->Frames(1);
    }
}
void BM_GlPlayScreenFrame(benchmark::State& state) {
    GlFrame(state, false);
}
BENCHMARK(BM_GlPlayScreenFrame)->Unit(benchmark::kMillisecond);
void BM_GlPlayScreenFrameDirect(benchmark::State& state) {
    GlFrame(state, true);
}
BENCHMARK(BM_GlPlayScreenFrameDirect)->Unit(benchmark::kMillisecond);

// The finished frame at the size the game's window draws it, one texture in the renderer's own
// format, copied unblended into a window of that size and presented.
void BM_GlPlainPrecomposited(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    {
        PlayScreen play(GameRunner::RendererKind::Window);
        if (!play.run->Renderer()) {
            state.SkipWithError("no window");
            return;
        }
        play.run->Frames(1);
        px = play.run->Renderer()->DrawnPixels(w, h);  // 0xRRGGBBAA
    }
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain", 0, 0, w, h, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const Uint32 format =
        info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_PixelFormat* pf = SDL_AllocFormat(format);
    std::vector<uint32_t> mapped(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t p = px[i];
        mapped[i] = SDL_MapRGBA(pf, Uint8(p >> 24), Uint8(p >> 16), Uint8(p >> 8), Uint8(p));
    }
    SDL_Texture* frame = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(frame, nullptr, mapped.data(), w * 4);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
    for (auto _ : state) {
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_FreeFormat(pf);
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_GlPlainPrecomposited)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    // SDL's GL renderer without waiting for a refresh; the environment wins over the game's hints.
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    setenv("SDL_RENDER_VSYNC", "0", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
