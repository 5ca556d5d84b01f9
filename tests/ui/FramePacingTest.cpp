// The windowed loop rests instead of spinning: a frame cap without vsync, a guard with it, and no
// drawing while the window is minimised, with the real-time clock and timed routines kept right
// through it. The window runs on SDL's dummy video driver, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

TEST(FramePacerTest, RestsTheRestOfTheFrameItsDisplayAllows) {
    struct Case {
        const char* what;
        double spent;
        platform::FramePacer::Display display;
        double rest;
    };
    const Case cases[] = {
        {"no vsync: capped at 60 a second", 0.004, {true, false, 0}, 1.0 / 60 - 0.004},
        {"no vsync, a slow frame: no rest", 0.030, {true, false, 60}, 0},
        {"vsync that waited: no rest", 0.0166, {true, true, 60}, 0},
        {"vsync that did not wait: most of a refresh", 0.001, {true, true, 120}, 0.9 / 120 - 0.001},
        {"vsync, refresh unknown", 0.001, {true, true, 0}, 0.9 / 60 - 0.001},
        {"minimised: a slow tick", 0.001, {false, true, 60}, 1.0 / 20 - 0.001},
        {"nothing moves: a slower tick", 0.001, {true, false, 0, true}, 1.0 / 30 - 0.001},
        {"nothing moves, vsync: the same tick", 0.002, {true, true, 60, true}, 1.0 / 30 - 0.002},
        {"minimised and still: the slow tick", 0.001, {false, false, 0, true}, 1.0 / 20 - 0.001},
        {"minimised, no vsync", 0.010, {false, false, 0}, 1.0 / 20 - 0.010},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(platform::FramePacer::RestAfter(c.spent, c.display), c.rest, 1e-9) << c.what;
    }
}

struct Moment {
    double clock = 0, wall = 0;
    int64_t frames = 0, drawn = 0;
};

// Minimised for 0.4 s of game time, then restored for 0.4 s, then quits.
class Timeline : public Component {
public:
    SdlRenderer* renderer = nullptr;
    Clock::time_point begun;
    Moment minimised, restored;

    void Start() override { StartRoutine(Run()); }

private:
    Moment Now() const {
        return {Time::Now(), std::chrono::duration<double>(Clock::now() - begun).count(),
                Time::FrameCount(), renderer->FramesDrawn()};
    }
    static void Send(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        SDL_PushEvent(&e);
    }
    Routine Run() {
        co_await WaitForSeconds{0.4f};
        minimised = Now();
        Send(SDL_WINDOWEVENT_RESTORED);
        co_await WaitForSeconds{0.4f};
        restored = Now();
        Application::Quit();
    }
};

class WindowPacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (oldDriver_)
            setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> oldDriver_;
};

TEST_F(WindowPacingTest, AMinimisedWindowIsNotDrawnAndItsClockAndRoutinesGoOn) {
    GameRunner::Options o;
    o.renderer = GameRunner::RendererKind::Window;
    o.fixedClock = false;
    o.quietLog = true;
    GameRunner run(o);
    ASSERT_EQ(run.StartError(), "");
    Timeline* timeline = nullptr;
    run.Register(0, "timeline", [&](Scene& s) {
        timeline = s.CreateRoot("timeline")->AddComponent<Timeline>();
        timeline->renderer = run.Renderer();
    });
    ASSERT_TRUE(run.LoadScene(0));
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimise);
    timeline->begun = Clock::now();
    run.RunUntilQuit();

    const Moment& m = timeline->minimised;
    const Moment& r = timeline->restored;
    SCOPED_TRACE(testing::Message() << "minimised: " << m.frames << " frames, clock " << m.clock
                                    << " s, wall " << m.wall << " s; restored: " << r.frames
                                    << " frames, clock " << r.clock << " s, wall " << r.wall);
    EXPECT_EQ(m.drawn, 0) << "drawn while minimised";
    // A tick every 1/20 s, not a frame every 1/60 s (nor a spin).
    EXPECT_LE(m.frames, 0.4 * 20 + 3);
    EXPECT_GE(m.clock, 0.4);
    EXPECT_GE(m.wall, m.clock - 1e-3) << "the routine resumed before its time";
    // Loose: a busy machine may oversleep a tick past the clock's longest step now and then.
    EXPECT_LE(m.wall - m.clock, 0.25) << "game time was lost while minimised";

    EXPECT_GE(r.drawn - m.drawn, 1) << "not drawn again once restored";
    // The restore is seen at the next frame's input; this frame's drawing comes after the routine.
    EXPECT_EQ(r.drawn - m.drawn, r.frames - m.frames - 1) << "a frame of a shown window undrawn";
    EXPECT_LE(r.frames - m.frames, 0.4 * 60 + 4) << "frames not capped";
    EXPECT_GE(r.clock - m.clock, 0.4);
}

}  // namespace
