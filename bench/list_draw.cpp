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

// The longest frame from the tap on the first level until its play screen has settled, drawn in
// the offscreen renderer: the level's package read, its board built and its photos decoded.
void BM_LevelStartLongestFrame(benchmark::State& state) {
    for (auto _ : state) {
        LevelList l(10);
        l.BuildAll();
        std::string error;
        l.run->DrawingRenderer(error);
        l.run->Frames(10);
        auto plan = l.run->Automate().Tap("text=level 1");
        if (!plan) {
            state.SkipWithError("no first level to tap");
            return;
        }
        double longest = 0;
        auto timed = [&] {
            auto t0 = std::chrono::steady_clock::now();
            l.run->Frames(1);
            longest = std::max(
                longest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        };
        for (int i = 0; i < plan->frames; ++i) {
            plan->Before(i);
            timed();
            plan->After(i);
        }
        for (int i = 0; i < 30; ++i) timed();
        state.SetIterationTime(longest);
    }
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
    benchmark::RegisterBenchmark("BM_LevelStartLongestFrame", BM_LevelStartLongestFrame)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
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
