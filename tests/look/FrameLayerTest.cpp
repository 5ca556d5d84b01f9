// The frames the painter's layer leaves on the canvas, screen after screen and tap after tap, are
// the frames drawn call by call straight onto the canvas (with the shadows as shapes of their
// own) to within a few levels a channel: no rectangle left out of a redraw shows a stale picture.
// And a tap redraws only the little it changed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/CanvasGroup.h"
#include "tests/look/DrawnScreens.h"

namespace looktest {
namespace {

// Baking a shadow under its shape blends once where the direct frame blends twice or three times.
constexpr int kLevels = 4;

class FrameLayerTest : public DrawnScreensTest {
protected:
    void ExpectAsDrawnDirectly(const std::string& screen) {
        run->Frames(1);
        const std::vector<uint32_t> layered = run->Renderer()->Pixels();
        run->Renderer()->SetDirect(true);
        run->Renderer()->Draw(run->Scenes());
        const std::vector<uint32_t> direct = run->Renderer()->Pixels();
        run->Renderer()->SetDirect(false);
        ASSERT_EQ(layered.size(), direct.size());
        int worst = 0;
        size_t at = 0, off = 0;
        for (size_t i = 0; i < layered.size(); ++i) {
            int d = 0;
            for (int shift : {24, 16, 8}) {
                d = std::max(
                    d, std::abs(int(layered[i] >> shift & 255) - int(direct[i] >> shift & 255)));
            }
            if (d > kLevels) ++off;
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        EXPECT_LE(worst, kLevels) << screen << ": " << off << " pixels differ, by up to " << worst
                                  << " at (" << at % 720 << ", " << at / 720 << ")";
    }
    void CheckDialog(const std::string& panel) {
        engine::GameObject* p = run->Find("name=" + panel);
        ASSERT_NE(p, nullptr) << panel;
        p->SetActive(true);
        if (auto* g = p->GetComponent<engine::CanvasGroup>()) g->alpha = 1;
        run->Wait(1);
        ExpectAsDrawnDirectly(panel + " open");
        p->SetActive(false);
        run->Wait(0.5);
        ExpectAsDrawnDirectly(panel + " closed again");
    }
    int64_t ChangedArea() {
        int64_t area = 0;
        for (const auto& r : run->Renderer()->LastChanged()) area += int64_t(r[2]) * r[3];
        return area;
    }
};

TEST_F(FrameLayerTest, EveryScreenAndDialogIsTheFrameDrawnDirectly) {
    StartDrawn();
    run->Wait(1);
    ExpectAsDrawnDirectly("the language screen");
    ASSERT_TRUE(run->Tap("name=LanguageButton"));
    run->Wait(2);
    WaitForList();
    ExpectAsDrawnDirectly("the level list");
    for (const char* panel : {"RatePanel", "LevelComletedPanel", "ResetProgressPanel"})
        CheckDialog(panel);
    engine::Vector2 first = engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
    run->TapAt(first.x, first.y);
    run->Wait(2);
    ExpectAsDrawnDirectly("the rules dialog");
    ASSERT_TRUE(run->Tap("name=OkButton"));
    run->Wait(1);
    ExpectAsDrawnDirectly("the play screen");
    ASSERT_TRUE(run->Tap("name=Buttontext"));
    ExpectAsDrawnDirectly("a tile selected, the frame of the tap");
    run->Wait(0.5);
    ExpectAsDrawnDirectly("a tile selected");
    ASSERT_TRUE(run->Tap("name=Buttontext"));
    run->Wait(0.5);
    ExpectAsDrawnDirectly("the tile let go");
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(1);
    ExpectAsDrawnDirectly("the hint dialog");
    CheckDialog("HintPanel");
    CheckDialog("PurchasePanel");
    ExpectAsDrawnDirectly("the play screen again");
}

TEST_F(FrameLayerTest, ATapRedrawsOnlyWhatItChanged) {
    StartDrawn();
    ASSERT_TRUE(run->Tap("name=LanguageButton"));
    run->Wait(2);
    WaitForList();
    engine::Vector2 first = engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
    run->TapAt(first.x, first.y);
    run->Wait(2);
    ASSERT_TRUE(run->Tap("name=OkButton"));
    run->Wait(2);
    const int64_t painted = run->Renderer()->FramesPainted();
    // Long enough for the painter to clear out what the start's animations left behind: textures
    // no longer on screen go without the screen being painted again.
    run->Frames(600);
    EXPECT_EQ(run->Renderer()->FramesPainted(), painted) << "a still screen paints nothing";

    engine::GameObject* tile = run->Find("name=Buttontext");
    ASSERT_NE(tile, nullptr);
    const engine::ScreenRect box = engine::RectTransform::Of(tile)->Screen();
    ASSERT_TRUE(run->Tap("name=Buttontext"));
    int64_t most = 0;
    bool tileRedrawn = false;
    for (int frame = 0; frame < 30; ++frame) {
        most = std::max(most, ChangedArea());
        for (const auto& r : run->Renderer()->LastChanged()) {
            tileRedrawn |= Overlap({float(r[0]), float(r[1]), float(r[2]), float(r[3])}, box);
        }
        run->Frames(1);
    }
    EXPECT_TRUE(tileRedrawn);
    // The tile and the spelled word's label; far from the 921,600 pixels of the canvas.
    EXPECT_LT(most, 720 * 1280 / 5);
    EXPECT_GT(most, 0);
}

// With a budget for making textures, a frame short of them is not shown: the list stays on
// screen until the play screen can be shown whole, and then it is the picture made at once.
TEST_F(FrameLayerTest, AScreenShortOfTexturesKeepsThePictureBeforeItUntilItIsWhole) {
    StartDrawn();
    ASSERT_TRUE(run->Tap("name=LanguageButton"));
    run->Wait(2);
    WaitForList();
    run->Frames(2);
    const std::vector<uint32_t> list = run->Renderer()->Pixels();
    // Past the first texture of each frame, every one waits for the next frame.
    run->Renderer()->SetMakingBudget(1e-9);
    engine::Vector2 first = engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
    run->TapAt(first.x, first.y);
    int shortFrames = 0;
    for (int frame = 0; frame < 600 && run->Renderer()->LastFrameShort(); ++frame) {
        ++shortFrames;
        ASSERT_EQ(run->Renderer()->Pixels(), list) << "frame " << frame << " showed a part";
        run->Frames(1);
    }
    EXPECT_FALSE(run->Renderer()->LastFrameShort()) << "the play screen never came whole";
    EXPECT_GT(shortFrames, 1);
    EXPECT_NE(run->Renderer()->Pixels(), list);
    run->Wait(2);
    ExpectAsDrawnDirectly("the rules dialog over the play screen, made over many frames");
}

}  // namespace
}  // namespace looktest
