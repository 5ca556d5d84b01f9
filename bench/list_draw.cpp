// Drawn frames of the level list at 100, 1,000 and 10,000 levels in the offscreen renderer: a
// still frame on the list, a frame that scrolls it by one wheel notch, and a still frame of the
// play screen with the whole list behind it; against one frame of the same visible rows drawn
// with plain SDL calls, in the same run. A frame's cost should not grow with the catalogue: every
// figure at 10,000 levels within a few times its figure at 100. Each still frame also reports
// the allocations it made (none expected).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "LevelCatalogue.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using bench::LevelList;

// One list a catalogue size and screen for the whole run: building 10,000 rows a row a frame is
// the slow part. They are built without a renderer and drawn from then on.
std::map<std::pair<int, bool>, std::unique_ptr<LevelList>> lists;

LevelList& Built(int levels, bool playing) {
    auto& l = lists[{levels, playing}];
    if (!l) {
        for (auto& [key, other] : lists) other.reset();  // one game at a time
        l = std::make_unique<LevelList>(levels, playing ? 0 : -1);
        l->BuildAll();
        if (playing) l->run->Wait(1);
        std::string error;
        if (!l->run->DrawingRenderer(error)) engine::Log::Error(error);
        l->run->Frames(30);  // textures made, thumbnails read, caches settled
    }
    return *l;
}

void StillFrames(benchmark::State& state, bool playing) {
    LevelList& l = Built(int(state.range(0)), playing);
    long before = g_allocations.load();
    for (auto _ : state) l.run->Frames(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}

void BM_ListStillFrame(benchmark::State& state) {
    StillFrames(state, false);
}

void BM_PlayStillFrameListBehind(benchmark::State& state) {
    StillFrames(state, true);
}

// Down a notch and back up, so the same rows stay near the view and no thumbnail is read.
void BM_ListWheelFrame(benchmark::State& state) {
    LevelList& l = Built(int(state.range(0)), false);
    l.run->Wheel(4, 360, 640);
    l.run->Frames(10);
    int step = 1;
    for (auto _ : state) {
        l.run->Wheel(step, 360, 640);
        step = -step;
    }
}

// The frames from the tap on the first level until its play screen has settled: the level's
// package read, its board built, its photos decoded and every texture of the screen made. The
// time is the longest frame; `over_8ms` counts the frames over 8 ms, `frames` those timed,
// `median_ms` is the median frame. With the argument 1 the renderer has the windowed game's budget
// for making textures (a frame that runs out is not shown and the next ones make the rest); 0
// makes everything a frame needs in it.
void LevelStart(benchmark::State& state, engine::GameRunner::RendererKind kind,
                bool lessPresent = false) {
    double over = 0, frames = 0, median = 0;
    for (auto _ : state) {
        LevelList l(10, -1, kind);
        l.BuildAll();
        std::string error;
        engine::SdlRenderer* r = l.run->DrawingRenderer(error);
        if (!r) {
            state.SkipWithError(error.c_str());
            return;
        }
        r->SetMakingBudget(state.range(0) ? engine::GameRunner::kMakingBudgetSeconds : 0);
        // A new window is placed and exposed in its first second; then the list is a still
        // picture, as when a player taps.
        for (int i = 0; i < 60; ++i) {
            l.run->Frames(1);
            if (kind == engine::GameRunner::RendererKind::Window) SDL_Delay(16);
        }
        auto plan = l.run->Automate().Tap("text=level 1");
        if (!plan) {
            state.SkipWithError("no first level to tap");
            return;
        }
        std::vector<double> times;
        auto timed = [&] {
            auto t0 = std::chrono::steady_clock::now();
            l.run->Frames(1);
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() -
                (lessPresent ? r->LastPresentSeconds() : 0));
        };
        for (int i = 0; i < plan->frames; ++i) {
            plan->Before(i);
            timed();
            plan->After(i);
        }
        for (int i = 0; i < 150; ++i) timed();
        state.SetIterationTime(*std::max_element(times.begin(), times.end()));
        over +=
            double(std::count_if(times.begin(), times.end(), [](double t) { return t > 0.008; }));
        frames += double(times.size());
        std::nth_element(times.begin(), times.begin() + ptrdiff_t(times.size() / 2), times.end());
        median += times[times.size() / 2] * 1e3;
    }
    state.counters["over_8ms"] = benchmark::Counter(over, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["median_ms"] = benchmark::Counter(median, benchmark::Counter::kAvgIterations);
}

// In the offscreen software renderer: every frame painted by the CPU, animations included.
void BM_LevelStartLongestFrame(benchmark::State& state) {
    LevelStart(state, engine::GameRunner::RendererKind::Offscreen);
}

// In a window, as the player has it, presenting without waiting for the display so that a frame
// is timed at its own cost (needs an X display; under Xvfb Mesa draws on the CPU):
//   xvfb-run -s "-screen 0 1920x1080x24" bench/bench_list_draw --benchmark_filter=Window
void BM_WindowLevelStartLongestFrame(benchmark::State& state) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_RENDER_VSYNC", "0", 1);
    LevelStart(state, engine::GameRunner::RendererKind::Window);
}

// The same frames less their present: the game's own work (the draw list, decoding, textures
// made, text rendered, the calls queued). A driver that draws on the CPU draws the queued calls in
// the present, which is left out here; BM_WindowPlainCanvasFrame is the least a present takes.
void BM_WindowLevelStartLongestWork(benchmark::State& state) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_RENDER_VSYNC", "0", 1);
    LevelStart(state, engine::GameRunner::RendererKind::Window, true);
}

// The least a windowed frame costs: a plain SDL window of the size the game opens, a canvas
// texture with one small change drawn into it, copied into the window and presented.
void BM_WindowPlainCanvasFrame(benchmark::State& state) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_RENDER_VSYNC", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    int cw = 0, ch = 0;
    {
        LevelList l(10, -1, engine::GameRunner::RendererKind::Window);
        int x, y;
        l.run->Renderer()->Letterbox(x, y, cw, ch);
    }
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("plain", 0, 0, cw, ch, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* canvas =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
    int i = 0;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, canvas);
        SDL_SetRenderDrawColor(r, Uint8(i++), 120, 200, 255);
        SDL_Rect dot{10, 10, 64, 64};
        SDL_RenderFillRect(r, &dot);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, canvas, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
}

// The list's visible rows with plain SDL: textures made once, then a clear and the copies of a
// card, its thumbnail, its label, its bar and its mark for each of eight rows.
void BM_PlainSdlListFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(engine::FontLibrary::Locate(true).c_str(), 38);
    auto texOf = [&](SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        return t;
    };
    auto solid = [&](int w, int h, Uint32 rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, rgba);
        return texOf(s);
    };
    engine::SpritePtr thumb =
        engine::LoadImageFile((bench::kData / "Thumbnails/level_0.jpg").string());
    SDL_Texture* thumbTex = nullptr;
    if (thumb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(thumb->rgba.data()), thumb->width, thumb->height, 32,
            thumb->width * 4, SDL_PIXELFORMAT_RGBA32);
        thumbTex = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    SDL_Texture* card = solid(640, 148, 0xffffffff);
    SDL_Texture* bar = solid(330, 20, 0xffe8e2f4);
    SDL_Texture* mark = solid(64, 64, 0xffeeeaf6);
    std::vector<SDL_Texture*> labels;
    for (int i = 0; i < 8; ++i) {
        std::string s = "Level " + std::to_string(i + 1);
        labels.push_back(texOf(TTF_RenderUTF8_Blended(font, s.c_str(), {61, 53, 81, 255})));
    }
    auto copy = [&](SDL_Texture* t, int x, int y, int w = 0, int h = 0) {
        if (!t) return;
        if (w == 0) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_Rect d{x, y, w, h};
        SDL_RenderCopy(r, t, nullptr, &d);
    };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 244, 239, 251, 255);
        SDL_RenderClear(r);
        copy(labels[0], 250, 50);
        for (int i = 0; i < 8; ++i) {
            int y = 172 + i * 166;
            copy(card, 40, y);
            copy(thumbTex, 54, y + 14, 120, 120);
            copy(labels[size_t(i)], 192, y + 20);
            copy(bar, 192, y + 98);
            SDL_SetRenderDrawColor(r, 124, 92, 250, 255);
            SDL_Rect fill{192, y + 98, 100, 20};
            SDL_RenderFillRect(r, &fill);
            copy(mark, 574, y + 42);
        }
        SDL_RenderFlush(r);
    }
    for (auto* t : labels) SDL_DestroyTexture(t);
    for (auto* t : {card, bar, mark, thumbTex}) {
        if (t) SDL_DestroyTexture(t);
    }
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    // By catalogue size, so that each list is built once.
    benchmark::RegisterBenchmark("BM_PlainSdlListFrame", BM_PlainSdlListFrame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WindowPlainCanvasFrame", BM_WindowPlainCanvasFrame)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelStartLongestFrame", BM_LevelStartLongestFrame)
        ->ArgName("budget")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    for (auto [name, fn] :
         {std::pair{"BM_WindowLevelStartLongestFrame", &BM_WindowLevelStartLongestFrame},
          std::pair{"BM_WindowLevelStartLongestWork", &BM_WindowLevelStartLongestWork}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->ArgName("budget")
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    const int sizes[] = {100, 1000, 10000};
    for (int n : sizes) {
        benchmark::RegisterBenchmark("BM_ListStillFrame", BM_ListStillFrame)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ListWheelFrame", BM_ListWheelFrame)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
    }
    for (int n : sizes) {
        benchmark::RegisterBenchmark("BM_PlayStillFrameListBehind", BM_PlayStillFrameListBehind)
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lists.clear();
    for (int levels : {100, 1000, 10000}) bench::fs::remove_all(bench::CatalogueDir(levels));
    return 0;
}
