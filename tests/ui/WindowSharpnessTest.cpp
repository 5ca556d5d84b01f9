// The window draws the canvas at its own pixel size: a label's glyphs are rendered at the size
// they show, not a 720x1280 picture stretched up, and the canvas fills the letterbox the pointer
// is mapped through, pixel for pixel. Runs on SDL's dummy video driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/SdlRenderer.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

const ScreenRect kLabel{110, 230, 500, 140};

class WindowSharpnessTest : public UiTest {
protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old) oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Build([](GameObject* canvas) {
            canvas->AddComponent<Image>()->color = Color::FromBytes(30, 60, 90);
            GameObject* tile = BoxAt(canvas, "Tile", {360, 640}, {200, 100});
            Image* img = tile->AddComponent<Image>();
            img->color = Color::FromBytes(250, 100, 20);
            img->cornerRadius = 50;
            GameObject* label = BoxAt(canvas, "Label", {360, 300}, {kLabel.w, kLabel.h});
            Text* t = label->AddComponent<Text>();
            t->text = "Sagwe";
            t->fontSize = 60;
            t->color = Color::White();
        });
        std::string error;
        window = SdlRenderer::Create(SdlRenderer::Mode::Window, error);
        ASSERT_NE(window, nullptr) << error;
        for (Uint32 id = 1; id < 64 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
        ASSERT_NE(sdlWindow, nullptr);
        offscreen = SdlRenderer::Create(SdlRenderer::Mode::Offscreen, error);
        ASSERT_NE(offscreen, nullptr) << error;
        offscreen->Draw(run->Scenes());
    }
    void TearDown() override {
        window.reset();
        offscreen.reset();
        run.reset();
        SDL_Quit();
        if (oldDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<SdlRenderer> window, offscreen;
    SDL_Window* sdlWindow = nullptr;

private:
    std::optional<std::string> oldDriver_;
};

float Luma(uint32_t p) {
    return 0.299f * float(p >> 24) + 0.587f * float(p >> 16 & 255) + 0.114f * float(p >> 8 & 255);
}

// How sharp the picture is over `r` (in its own pixels): the squared steps between horizontal
// neighbours, per row. A step spread over two pixels counts half.
double EdgeEnergy(const std::vector<uint32_t>& px, int w, const SDL_Rect& r) {
    double sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x + 1 < r.x + r.w; ++x) {
            double d = Luma(px[size_t(y) * w + x + 1]) - Luma(px[size_t(y) * w + x]);
            sum += d * d;
        }
    }
    return sum / r.h;
}

// The 720x1280 frame stretched to w x h as the window used to show it.
std::vector<uint32_t> Stretched(const std::vector<uint32_t>& px, int w, int h) {
    std::vector<uint32_t> out(size_t(w) * h);
    std::vector<uint32_t> in = px;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(in.data(), 720, 1280, 32, 720 * 4,
                                                           SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    EXPECT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

TEST_F(WindowSharpnessTest, TheCanvasIsDrawnAtTheWindowsPixelsIntoTheLetterbox) {
    struct Case {
        int w, h;         // window size
        SDL_Rect canvas;  // where the canvas shows in it
    };
    const Case cases[] = {
        {1440, 2560, {0, 0, 1440, 2560}},   // twice the canvas
        {1080, 1920, {0, 0, 1080, 1920}},   // one and a half
        {1200, 1000, {318, 0, 563, 1000}},  // wide: bars left and right
        {600, 1400, {0, 166, 600, 1067}},   // tall: bars above and below
    };
    const std::vector<uint32_t> small = offscreen->Pixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SDL_SetWindowSize(sdlWindow, c.w, c.h);
        window->Draw(run->Scenes());
        int x = 0, y = 0, w = 0, h = 0;
        window->Letterbox(x, y, w, h);
        EXPECT_EQ(x, c.canvas.x);
        EXPECT_EQ(y, c.canvas.y);
        EXPECT_EQ(w, c.canvas.w);
        EXPECT_EQ(h, c.canvas.h);
        // The pointer is mapped through the same letterbox.
        int wx = 0, wy = 0;
        window->CanvasToWindow(360, 640, wx, wy);
        EXPECT_NEAR(wx, x + w / 2, 1);
        EXPECT_NEAR(wy, y + h / 2, 1);

        int dw = 0, dh = 0;
        std::vector<uint32_t> drawn = window->DrawnPixels(dw, dh);
        ASSERT_EQ(dw, w);
        ASSERT_EQ(dh, h);
        const float k = float(w) / 720;
        // The tile's centre and a rounded-off corner where the scene puts them.
        EXPECT_EQ(drawn[size_t(640 * k) * dw + size_t(360 * k)] >> 8, 0xfa6414u);
        EXPECT_EQ(drawn[size_t(592 * k) * dw + size_t(262 * k)] >> 8, 0x1e3c5au);
        // Screenshots and pixel reads stay 720x1280 canvas pixels.
        std::vector<uint32_t> px = window->Pixels();
        ASSERT_EQ(px.size(), small.size());
        EXPECT_EQ(px[640 * 720 + 360] >> 8, 0xfa6414u);

        // The label is rendered at the window's size: its edges are as sharp there as the
        // 720x1280 frame's are in its own pixels, clearly sharper than that frame stretched up.
        SDL_Rect labelDrawn{int(kLabel.x * k), int(kLabel.y * k), int(kLabel.w * k),
                            int(kLabel.h * k)};
        const double crisp = EdgeEnergy(drawn, dw, labelDrawn);
        const double stretched = EdgeEnergy(Stretched(small, dw, dh), dw, labelDrawn);
        const double own =
            EdgeEnergy(small, 720, {int(kLabel.x), int(kLabel.y), int(kLabel.w), int(kLabel.h)});
        EXPECT_GT(crisp, 0.85 * own) << "stretched up: " << stretched;
        if (k > 1.2f) {
            EXPECT_GT(crisp, 1.5 * stretched) << "as sharp as its own frame: " << own;
        }
    }
}

}  // namespace
