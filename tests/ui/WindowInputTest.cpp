// Window events reach the game at the canvas pixels the player touched, also when the window's
// shape does not match the portrait canvas and it is letterboxed. Runs on SDL's dummy video
// driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Input.h"

namespace {

using namespace engine;

// Each test gets a renderer of its own and an Input with no state from the test before. The
// environment variable is put back afterwards, because it belongs to the whole test process.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string before setenv runs, since the pointer from getenv need
        // not survive a change to the environment. An empty optional records that the variable was
        // not set at all.
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old) oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        renderer = SdlRenderer::Create(SdlRenderer::Mode::Window, error);
        ASSERT_NE(renderer, nullptr) << error;
        // SDL window IDs start at 1, so trying the low ones finds the renderer's window.
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        Input::Reset();
    }
    void TearDown() override {
        // The renderer goes first, while SDL is still running, because it holds the window that
        // SDL_Quit would tear down.
        renderer.reset();
        SDL_Quit();
        if (oldDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        Input::Reset();
    }

    // The one pointer event the window produced for `e`.
    PointerEvent Deliver(SDL_Event e) {
        // Drops pointer events left from earlier, so that the count below covers `e` alone.
        Input::TakePointerEvents();
        SDL_PushEvent(&e);
        renderer->PollEvents();
        auto events = Input::TakePointerEvents();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? PointerEvent{} : events.front();
    }

    std::unique_ptr<SdlRenderer> renderer;
    SDL_Window* window = nullptr;

private:
    std::optional<std::string> oldDriver_;
};

TEST_F(WindowInputTest, TouchAndMouseLandOnTheCanvasPixelUnderThem) {
    struct Case {
        int w, h;    // window size
        float x, y;  // canvas point touched
    };
    const Case cases[] = {
        {810, 1440, 100, 200},   // the canvas's own shape
        {1200, 1000, 100, 200},  // wide: bars left and right
        {600, 1400, 600, 1100},  // tall: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SDL_SetWindowSize(window, c.w, c.h);
        renderer->PollEvents();
        int wx = 0, wy = 0;
        renderer->CanvasToWindow(c.x, c.y, wx, wy);

        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.windowID = SDL_GetWindowID(window);
        // SDL gives finger positions as fractions of the window, but mouse positions in window
        // pixels. At 1200x1000 the canvas is scaled by 1000/1280, so canvas x 100 lands near pixel
        // 396 (a bar of 318 plus 78) and is sent as about 0.33.
        finger.tfinger.x = float(wx) / float(c.w);
        finger.tfinger.y = float(wy) / float(c.h);
        PointerEvent t = Deliver(finger);
        EXPECT_EQ(t.type, PointerEvent::Type::Down);
        // The way through whole window pixels loses precision: at 1200x1000 one window pixel spans
        // 1.28 canvas pixels.
        EXPECT_NEAR(t.position.x, c.x, 3);
        EXPECT_NEAR(t.position.y, c.y, 3);

        SDL_Event mouse{};
        mouse.type = SDL_MOUSEBUTTONUP;
        mouse.button.windowID = SDL_GetWindowID(window);
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.x = wx;
        mouse.button.y = wy;
        PointerEvent m = Deliver(mouse);
        EXPECT_EQ(m.type, PointerEvent::Type::Up);
        EXPECT_NEAR(m.position.x, c.x, 3);
        EXPECT_NEAR(m.position.y, c.y, 3);
    }
}

TEST_F(WindowInputTest, KeysAndTypedTextReachTheGame) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.windowID = SDL_GetWindowID(window);
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&down);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window);
    SDL_strlcpy(text.text.text, "ж", sizeof text.text.text);
    SDL_PushEvent(&text);
    renderer->PollEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down));
    EXPECT_EQ(Input::TypedText(), "ж");

    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
    renderer->PollEvents();
    // The next frame must start without the text of the last one, and the release must end the
    // held state.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Down));
    EXPECT_EQ(Input::TypedText(), "");
}

}  // namespace
