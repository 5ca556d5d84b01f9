// Redrawing a frame only within the rectangles where its calls changed since the picture on a
// software target leaves that target as drawing the frame whole would, and those rectangles stay
// small where little changed: a call moved in the drawing order past others it does not meet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawCommands.h"

namespace {

// Records pairs of frames as call lists and compares the pixels they leave on one software
// renderer. The fixture holds a surface, the renderer drawing into it and a small texture. For
// each case the after list is replayed whole for the expected pixels, the before list is replayed
// to put the old picture back, and the after list is replayed again inside just the rectangles
// ChangedSince reports. The surface carries the picture from step to step, so their order matters.
constexpr int kW = 200, kH = 120;
constexpr uint32_t kBackdrop = 0xeeeaf6ff;

class DrawCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        tile = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
        std::vector<uint32_t> px(64, 0x80c04060);
        SDL_UpdateTexture(tile, nullptr, px.data(), 8 * 4);
    }
    void TearDown() override {
        // The texture goes before the renderer, which frees its remaining textures itself, and the
        // surface last, since the renderer draws into its pixels.
        SDL_DestroyTexture(tile);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Target() {
        // SDL may still hold batched draw calls, so they must reach the surface before its pixels
        // are read.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        // One straight copy works because a row is 200 * 4 = 800 bytes, with no padding between
        // rows.
        return {p, p + kW * kH};
    }
    std::vector<uint32_t> Whole(const engine::DrawCommands& l) {
        l.ReplayWithin(renderer, SDL_Rect{0, 0, kW, kH}, kBackdrop);
        return Target();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* tile = nullptr;
};

using Frame = std::function<void(engine::DrawCommands&)>;

void Fill(engine::DrawCommands& l, float x, float y, float w, float h, uint32_t rgba) {
    l.Fill(SDL_FRect{x, y, w, h}, rgba);
}

TEST_F(DrawCommandsTest, RedrawingTheChangedRectanglesGivesTheWholeFrame) {
    struct Case {
        std::string what;
        Frame before, after;
        int64_t mostArea;  // the changed rectangles cover no more than this
    };
    // Five small translucent squares in a row, apart from one another, and a bar they all meet.
    auto row = [](engine::DrawCommands& l, const std::vector<int>& order) {
        // Squares start 36 apart and are 24 wide, leaving gaps of 12: square 0 spans x 10 to 34,
        // square 1 starts at 46.
        for (int i : order) Fill(l, 10 + 36 * i, 20, 24, 24, 0x3050a0b0 + uint32_t(i) * 0x100000);
    };
    const std::vector<Case> cases = {
        {"two overlapping translucent fills drawn in the other order",
         [](auto& l) {
             Fill(l, 20, 20, 60, 40, 0xff000080);
             Fill(l, 50, 30, 60, 40, 0x0000ff80);
         },
         [](auto& l) {
             Fill(l, 50, 30, 60, 40, 0x0000ff80);
             Fill(l, 20, 20, 60, 40, 0xff000080);
         },
         kW * kH},
        {"a square moved to the end of the drawing order, meeting none it passes",
         [&](auto& l) {
             row(l, {0, 1, 2, 3, 4});
         },
         [&](auto& l) {
             row(l, {1, 2, 3, 4, 0});
         },
         0},
        {"a square moved in the order past a bar it lies on",
         [&](auto& l) {
             row(l, {0, 1, 2});
             Fill(l, 0, 30, kW, 6, 0x20a040c0);
         },
         [&](auto& l) {
             row(l, {1, 2});
             Fill(l, 0, 30, kW, 6, 0x20a040c0);
             row(l, {0});
         },
         28 * 10},
        {"a fill changes colour", [](auto& l) { Fill(l, 30, 30, 20, 20, 0x102030ff); },
         [](auto& l) { Fill(l, 30, 30, 20, 20, 0x506070ff); }, 24 * 24},
        {"a call goes, one of two alike stays",
         [&](auto& l) {
             l.Copy(tile, SDL_Rect{40, 40, 8, 8}, 0xffffffff, true);
             l.Copy(tile, SDL_Rect{40, 40, 8, 8}, 0xffffffff, true);
         },
         [&](auto& l) {
             // Equal calls have to be matched by count: finding this one in the old list must not
             // hide that the second is gone.
             l.Copy(tile, SDL_Rect{40, 40, 8, 8}, 0xffffffff, true);
         },
         12 * 12},
        {"a stretched copy moves under a clip",
         [&](auto& l) {
             SDL_Rect clip{0, 0, 100, 100};
             l.Clip(&clip);
             l.Copy(tile, SDL_FRect{60.5f, 60.5f, 30, 30}, 0xffffffff, true);
         },
         [&](auto& l) {
             SDL_Rect clip{0, 0, 100, 100};
             l.Clip(&clip);
             // The new place spans x 80.5 to 110.5 and y 70.5 to 100.5, so the clip at 100 cuts it
             // on both axes.
             l.Copy(tile, SDL_FRect{80.5f, 70.5f, 30, 30}, 0xffffffff, true);
         },
         kW * kH},
    };
    for (const Case& c : cases) {
        engine::DrawCommands before, after;
        c.before(before);
        c.after(after);
        const std::vector<uint32_t> want = Whole(after);
        // Run for its effect on the surface alone; without it the target would already hold the
        // wanted picture and the comparison would prove nothing.
        Whole(before);
        int64_t area = 0;
        for (const SDL_Rect& r : after.ChangedSince(before, kW, kH)) {
            after.ReplayWithin(renderer, r, kBackdrop);
            // Overlapping rectangles count twice here, so the limit also bounds repeated drawing.
            area += int64_t(r.w) * r.h;
        }
        EXPECT_EQ(Target(), want) << c.what;
        EXPECT_LE(area, c.mostArea) << c.what;
    }
}

}  // namespace
