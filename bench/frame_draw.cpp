// The cost of one frame of a play-like screen (20 tiles of image and label, 4 text rows, a photo
// and a slider) in the offscreen renderer, against drawing the same kind of textures with plain
// SDL calls in the same run; and of a frame that only updates (no renderer).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// An opaque 600 by 300 gradient made in memory, so no image file is needed. Red grows from left to
// right, blue from top to bottom, and green stays at 150.
SpritePtr Photo() {
    auto s = std::make_shared<Sprite>();
    s->name = "photo";
    s->width = 600;
    s->height = 300;
    s->rgba.resize(600 * 300 * 4);
    for (size_t i = 0; i < s->rgba.size(); i += 4) {
        // i counts bytes, so i / 4 is the pixel, its remainder by 600 the column and its quotient
        // the row. Pixel 90300 is column 300, row 150, giving red 300 * 255 / 600 = 127 and blue
        // 150 * 255 / 300 = 127. Multiplying before dividing matters: 300 / 600 alone would be 0.
        s->rgba[i] = uint8_t(i / 4 % 600 * 255 / 600);
        s->rgba[i + 1] = 150;
        s->rgba[i + 2] = uint8_t(i / 4 / 600 * 255 / 300);
        s->rgba[i + 3] = 255;
    }
    return s;
}

// Places a child by its distance right and down from the parent's top-left corner. Anchors and
// pivot all sit at that corner, where y grows upwards, so y is negated: {60, 130} becomes (60,
// -130).
GameObject* At(GameObject* parent, const char* name, Vector2 topLeft, Vector2 size) {
    GameObject* o = parent->AddChild(name);
    RectTransform* rt = RectTransform::Of(o);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({topLeft.x, -topLeft.y});
    return o;
}

void BuildScreen(Scene& scene) {
    GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<Image>()->color = Color::FromBytes(244, 239, 251);
    GameObject* photo = At(canvas, "FotoLev", {60, 130}, {600, 300});
    Image* p = photo->AddComponent<Image>();
    p->sprite = Photo();
    p->cornerRadius = 32;
    // Rows are 60 apart and 52 high, leaving gaps of 8; the last ends at 682, clear of the bar at
    // 700.
    for (int i = 0; i < 4; ++i) {
        GameObject* row = At(canvas, "Row", {60, 450.0f + i * 60}, {600, 52});
        Text* t = row->AddComponent<Text>();
        t->text = "ANSWER ROW " + std::to_string(i + 1);
        t->fontSize = 32;
        t->color = Color::FromBytes(61, 53, 81);
    }
    GameObject* bar = At(canvas, "progress", {80, 700}, {560, 22});
    bar->AddComponent<Image>()->cornerRadius = 11;
    GameObject* fill = bar->AddChild("Fill");
    RectTransform::Of(fill)->pivot = {0, 0.5f};
    RectTransform::Of(fill)->Stretch();
    fill->AddComponent<Image>()->color = Color::FromBytes(124, 92, 250);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = RectTransform::Of(fill);
    // 6 of 20 is 0.3 of the bar, or 168 of its 560 units, the width BM_PlainSdlFrame fills by
    // hand.
    slider->maxValue = 20;
    slider->value = 6;
    GameObject* grid = At(canvas, "panelfortiles", {30, 812}, {660, 356});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Five columns take 5 * 120 + 4 * 15 = 660 and four rows 4 * 80 + 3 * 12 = 356, exactly the
    // panel's size. Changing the cells, gaps or tile count means changing the panel and the plain
    // SDL positions too.
    g->cellSize = {120, 80};
    g->spacing = {15, 12};
    g->constraintCount = 5;
    for (int i = 0; i < 20; ++i) {
        // The position is only a placeholder, since the grid lays its children out.
        GameObject* tile = At(grid, "Tile", {0, 0}, {120, 80});
        Image* img = tile->AddComponent<Image>();
        img->cornerRadius = 22;
        tile->AddComponent<Button>();
        GameObject* label = tile->AddChild("textBut");
        RectTransform::Of(label)->Stretch();
        Text* t = label->AddComponent<Text>();
        // Two letters running in opposite directions, from "AZ" to "TG", so no two tiles share a
        // label.
        t->text = std::string{char('A' + i), char('Z' - i)};
        t->fontSize = 34;
        t->bold = true;
        t->color = Color::FromBytes(61, 53, 81);
    }
}

// Both engine benchmarks get their runner here, so they differ only in the renderer. The warm-up
// frames run before the caller's timed loop and keep first-frame work out of the figures.
std::unique_ptr<GameRunner> MakeRunner(GameRunner::RendererKind kind) {
    GameRunner::Options o;
    o.renderer = kind;
    o.quietLog = true;
    auto run = std::make_unique<GameRunner>(o);
    run->Register(0, "bench", BuildScreen);
    run->LoadScene(0);
    run->Frames(3);  // textures made, layouts settled
    return run;
}

void BM_EngineFrame(benchmark::State& state) {
    auto run = MakeRunner(GameRunner::RendererKind::Offscreen);
    for (auto _ : state) {
        run->Renderer()->Invalidate();  // painted in full, though nothing moves
        run->Frames(1);
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The same scene without painting; set against BM_EngineFrame, it shows how much of that frame is
// drawing.
void BM_UpdateOnlyFrame(benchmark::State& state) {
    auto run = MakeRunner(GameRunner::RendererKind::None);
    for (auto _ : state) run->Frames(1);
}
BENCHMARK(BM_UpdateOnlyFrame)->Unit(benchmark::kMicrosecond);

// The same picture with plain SDL: textures made once, then a clear and one copy per element.
void BM_PlainSdlFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(FontLibrary::Locate(false).c_str(), 32);
    TTF_Font* bold = TTF_OpenFont(FontLibrary::Locate(true).c_str(), 34);
    // Takes over the surface and frees it once its pixels are in the texture, so callers must not
    // use the surface afterwards.
    auto texOf = [&](SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        return t;
    };
    SpritePtr photo = Photo();
    SDL_Surface* ps = SDL_CreateRGBSurfaceWithFormat(0, 600, 300, 32, SDL_PIXELFORMAT_RGBA32);
    // One block copy is enough because a row of 600 four-byte pixels has no padding, and RGBA32
    // means the byte order R, G, B, A that Photo writes.
    std::memcpy(ps->pixels, photo->rgba.data(), photo->rgba.size());
    SDL_Texture* photoTex = texOf(ps);
    SDL_Surface* ts = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_RGBA32);
    // All bits set is opaque white in any channel order, so the colour needs no mapping.
    SDL_FillRect(ts, nullptr, 0xffffffff);
    SDL_Texture* tileTex = texOf(ts);
    SDL_Surface* bs = SDL_CreateRGBSurfaceWithFormat(0, 560, 22, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(bs, nullptr, 0xffffffff);
    SDL_Texture* barTex = texOf(bs);
    std::vector<SDL_Texture*> rows, labels;
    for (int i = 0; i < 4; ++i) {
        std::string s = "ANSWER ROW " + std::to_string(i + 1);
        rows.push_back(texOf(TTF_RenderUTF8_Blended(font, s.c_str(), {61, 53, 81, 255})));
    }
    for (int i = 0; i < 20; ++i) {
        std::string s = std::string{char('A' + i), char('Z' - i)};
        labels.push_back(texOf(TTF_RenderUTF8_Blended(bold, s.c_str(), {61, 53, 81, 255})));
    }
    auto copy = [&](SDL_Texture* t, int x, int y) {
        int w, h;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_Rect d{x, y, w, h};
        SDL_RenderCopy(r, t, nullptr, &d);
    };
    // Text was rasterised above, so an iteration times only the clear, two fills and 46 copies:
    // the photo, 4 rows, the bar, 20 tiles and 20 labels.
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 244, 239, 251, 255);
        SDL_RenderClear(r);
        // A null rectangle covers the whole target; this fill stands for the canvas's background
        // Image.
        SDL_RenderFillRect(r, nullptr);
        copy(photoTex, 60, 130);
        for (int i = 0; i < 4; ++i) copy(rows[i], 200, 460 + i * 60);
        copy(barTex, 80, 700);
        SDL_SetRenderDrawColor(r, 124, 92, 250, 255);
        SDL_Rect fill{80, 700, 168, 22};
        SDL_RenderFillRect(r, &fill);
        for (int i = 0; i < 20; ++i) {
            // The steps are the grid's cell plus its gap, 135 across and 92 down. Tile 7 is in
            // column 2, row 1, at (300, 904).
            int x = 30 + i % 5 * 135, y = 812 + i / 5 * 92;
            copy(tileTex, x, y);
            copy(labels[i], x + 40, y + 20);
        }
        // SDL may queue draw calls; flushing makes the software renderer carry them out within the
        // iteration being timed.
        SDL_RenderFlush(r);
    }
    // Textures go before the renderer that owns them, and the renderer before the surface it draws
    // into.
    for (auto* t : rows) SDL_DestroyTexture(t);
    for (auto* t : labels) SDL_DestroyTexture(t);
    SDL_DestroyTexture(photoTex);
    SDL_DestroyTexture(tileTex);
    SDL_DestroyTexture(barTex);
    TTF_CloseFont(font);
    TTF_CloseFont(bold);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
