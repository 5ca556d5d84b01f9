// Pictures made from their compressed bytes: the painter lets their pixels go once it holds their
// textures and decodes them again whenever it has to make a texture anew (the driver lost them
// all); the screen stays, pixel for pixel, what pictures decoded once and kept would give.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/assets/ImageDecoder.h"
#include "engine/core/PendingPictures.h"
#include "engine/render/SdlRenderer.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

// A PNG with something in every pixel (colour ramps, a translucent band) to tell pictures apart.
std::string PatternPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x * 7 + y * 13) % 256);
            p[3] = y > h / 2 && y < h * 3 / 4 ? 128 : 255;
        }
    }
    std::vector<uint8_t> buffer(size_t(w) * h * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    std::string png(reinterpret_cast<const char*>(buffer.data()), size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return png;
}

struct Placed {
    const char* what;
    Vector2 size;  // where it is drawn, canvas pixels
    float radius;
};
// At its own size, shrunk, enlarged and with rounded corners: the picture's own texture, a
// stretched copy smaller and larger than it, and a baked one.
const Placed kPlaced[] = {
    {"own size", {64, 48}, 0},
    {"shrunk", {40, 30}, 0},
    {"enlarged", {150, 112}, 0},
    {"rounded", {64, 48}, 12},
};
constexpr float kKeptX = 180, kBytesX = 540;

float RowY(size_t i) {
    return 180 + 260 * float(i);
}

TEST_F(UiTest, APictureLetGoOnceDrawnIsDecodedAgainAndLooksTheSameAlsoAfterTheTexturesWereLost) {
    PendingPictures::Clear();
    const std::string png = PatternPng(64, 48);
    // Decoded once and kept (nothing can decode it again), beside one kept as its bytes.
    SpritePtr kept = DecodeImage(png.data(), png.size(), "kept");
    SpritePtr bytes = DecodeImageOnDemand(png, "bytes");
    ASSERT_TRUE(kept && bytes);
    EXPECT_TRUE(bytes->rgba.empty()) << "nothing decoded before it is drawn";
    Build(
        [&](GameObject* canvas) {
            for (size_t i = 0; i < std::size(kPlaced); ++i) {
                for (auto [x, sprite] : {std::pair{kKeptX, kept}, std::pair{kBytesX, bytes}}) {
                    Image* img = BoxAt(canvas, kPlaced[i].what, {x, RowY(i)}, kPlaced[i].size)
                                     ->AddComponent<Image>();
                    img->sprite = sprite;
                    img->cornerRadius = kPlaced[i].radius;
                }
            }
        },
        GameRunner::RendererKind::Offscreen);
    SdlRenderer* r = run->Renderer();
    ASSERT_NE(r, nullptr);

    // The two columns match, pixel for pixel.
    auto expectColumnsMatch = [&](const std::vector<uint32_t>& px, const char* when) {
        for (size_t i = 0; i < std::size(kPlaced); ++i) {
            int differ = 0;
            const int h = int(kPlaced[i].size.y) + 4, w = int(kPlaced[i].size.x) + 4;
            const int top = int(RowY(i)) - h / 2, left = int(kKeptX) - w / 2;
            const int shift = int(kBytesX - kKeptX);
            for (int y = top; y < top + h; ++y) {
                for (int x = left; x < left + w; ++x)
                    differ += px[size_t(y) * 720 + x] != px[size_t(y) * 720 + x + shift];
            }
            EXPECT_EQ(differ, 0) << kPlaced[i].what << ", " << when;
        }
    };
    run->Frames(3);  // the stretched copies are made on a picture's second frame
    const std::vector<uint32_t> drawn = r->Pixels();
    expectColumnsMatch(drawn, "as first drawn");

    // Once its textures are made, the pixels go within a few seconds; the picture stays.
    run->Frames(240);
    EXPECT_TRUE(bytes->rgba.empty()) << "its textures hold it";
    EXPECT_FALSE(kept->rgba.empty()) << "nothing could make it again";
    EXPECT_EQ(bytes->width, 64);
    r->Invalidate();
    run->Frames(1);
    EXPECT_EQ(r->Pixels(), drawn);

    // The driver lost every texture: they are made again, the picture decoded again for them.
    r->TexturesLost();
    run->Frames(1);
    EXPECT_FALSE(bytes->rgba.empty());
    run->Frames(3);
    const std::vector<uint32_t> again = r->Pixels();
    expectColumnsMatch(again, "after the textures were lost");
    EXPECT_EQ(again, drawn);
}

}  // namespace
