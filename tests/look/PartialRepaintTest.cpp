// Every frame the painter redraws only in part is, pixel for pixel, the frame painted whole:
// through a level start (the rules dialog scaling in, the photo fading in, the board shuffled under
// them), a tile tapped and let go, the hint dialog opening and closing, and the level list scrolled
// by the wheel. A changed area worked out too small leaves stale pixels that this sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/Automation.h"
#include "tests/look/DrawnScreens.h"

namespace looktest {
namespace {

class PartialRepaintTest : public DrawnScreensTest {
protected:
    // Frames painted in part, and of those the ones held to the whole frame.
    int partial = 0;
    int checked = 0;

    void ExpectFrameWhole(const std::string& what, int frame) {
        int64_t changed = 0;
        for (const auto& r : run->Renderer()->LastChanged()) changed += int64_t(r[2]) * r[3];
        int w = 0, h = 0, ww = 0, wh = 0;
        const std::vector<uint32_t> shown = run->Renderer()->DrawnPixels(w, h);
        const std::vector<uint32_t> whole = run->Renderer()->PaintedWholePixels(ww, wh);
        if (whole.empty()) return;  // a texture of the frame was freed since: nothing to compare
        ++checked;
        if (changed > 0 && changed < int64_t(w) * h) ++partial;
        ASSERT_EQ(w, ww);
        ASSERT_EQ(h, wh);
        size_t off = 0, first = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == whole[i]) continue;
            if (off++ == 0) first = i;
        }
        ASSERT_EQ(off, 0u) << what << ", frame " << frame << ": " << off
                           << " pixels differ from the frame painted whole, the first at ("
                           << first % size_t(w) << ", " << first / size_t(w) << "): " << std::hex
                           << shown[first] << " instead of " << whole[first];
    }
    // Plays `plan` through, then `more` frames, each frame held to the frame painted whole.
    void PlayHeld(const std::string& what, const engine::FramePlan& plan, int more) {
        for (int i = 0; i < plan.frames + more; ++i) {
            if (i < plan.frames) plan.Before(i);
            run->Frames(1);
            if (i < plan.frames) plan.After(i);
            ExpectFrameWhole(what, i);
            if (HasFatalFailure()) return;
        }
    }
    // The list scrolled, a level started, a tile tapped, a dialog opened and closed.
    void Drive();
    void TapHeld(const std::string& selector, int more) {
        std::optional<engine::FramePlan> plan = run->Automate().Tap(selector);
        ASSERT_TRUE(plan) << selector;
        PlayHeld("after tapping " + selector, *plan, more);
    }
};

void PartialRepaintTest::Drive() {
    ASSERT_TRUE(run->Tap("name=LanguageButton"));
    run->Wait(2);
    WaitForList();
    run->Frames(2);

    // The list scrolled a notch down and back.
    for (int step : {1, 1, -1, -1}) {
        PlayHeld("the list scrolled", run->Automate().Wheel(step, 360, 640), 12);
        if (HasFatalFailure()) return;
    }

    // The first level: its board shuffles in under the rules dialog, which scales in.
    const engine::Vector2 first =
        engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
    PlayHeld("the level starting", run->Automate().TapAt(first.x, first.y), 180);
    if (HasFatalFailure()) return;
    TapHeld("name=OkButton", 60);
    if (HasFatalFailure()) return;

    // A tile picked and let go.
    TapHeld("name=Buttontext", 30);
    if (HasFatalFailure()) return;
    TapHeld("name=Buttontext", 30);
    if (HasFatalFailure()) return;

    // The hint dialog scaling in over the dimmed board, and closed again.
    TapHeld("name=HintButton", 60);
    if (HasFatalFailure()) return;
    run->KeyBack();
    PlayHeld("the hint dialog closing", engine::FramePlan{}, 60);
    if (HasFatalFailure()) return;

    EXPECT_GT(checked, 400);
    // Most of these frames change a part of the screen, and are painted so.
    EXPECT_GT(partial, checked / 3) << partial << " of " << checked << " frames painted in part";
}

TEST_F(PartialRepaintTest, EveryFramePaintedInPartIsTheFramePaintedWhole) {
    StartDrawn();
    Drive();
}

// In a window the canvas texture is the layer itself, at the window's own resolution (SDL's
// dummy video driver and its software renderer: no display needed).
TEST_F(PartialRepaintTest, InAWindowEveryFramePaintedInPartIsTheFramePaintedWhole) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string was = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StartDrawn(engine::GameRunner::RendererKind::Window);
    if (!HasFatalFailure()) Drive();
    run.reset();
    if (old)
        setenv("SDL_VIDEODRIVER", was.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace looktest
