// Every text on a button of the game's screens and dialogs, in the colours they are drawn in:
// the ink of its letters against what lies under them, measured from the drawn frame, meets WCAG
// AA (4.5:1, and 3:1 for large text: 24 px, or 19 px bold).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/EventSystem.h"
#include "tests/look/DrawnScreens.h"

namespace looktest {
namespace {

// Red sits in the top byte, then green, then blue; the lowest byte is dropped. 0x2ECC71FF gives
// the bytes 46, 204 and 113.
engine::Color Pixel(uint32_t p) {
    return engine::Color::FromBytes(int(p >> 24 & 255), int(p >> 16 & 255), int(p >> 8 & 255));
}
double Luminance(uint32_t p) {
    return engine::Contrast::Luminance(Pixel(p));
}
// Takes two luminances in either order, since the lighter one always goes on top. The 0.05 keeps
// the divisor above zero: black at 0 and white at 1 give 1.05 / 0.05 = 21.
double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(ContrastMathTest, TheWcagRatioOfKnownPairsAndTheInkChosen) {
    using engine::Color;
    using engine::Contrast;
    EXPECT_NEAR(Contrast::Ratio(Color::Black(), Color::White()), 21.0, 1e-9);
    // This grey on white falls just short of the 4.5 limit, so a slightly wrong luminance curve
    // would show here.
    EXPECT_NEAR(Contrast::Ratio(Color::FromBytes(0x77, 0x77, 0x77), Color::White()), 4.48, 0.01);
    EXPECT_NEAR(Contrast::Ratio(Color::FromBytes(0, 0, 255), Color::White()), 8.59, 0.01);
    const Color green = Color::FromBytes(46, 204, 113), dark = Color::FromBytes(61, 53, 81);
    struct Case {
        Color fill, ink;
        int size;
        Color expected;
    } cases[] = {
        {Color::FromBytes(124, 92, 250), Color::White(), 40, Color::White()},  // reads: kept
        {green, Color::White(), 28, dark},                                     // 2.1:1: darker
        {Color::FromBytes(90, 60, 200), dark, 28, Color::White()},
    };
    for (const Case& c : cases) {
        // Bold text at 28 and 40 px counts as large, so 3:1 is enough. White on the first fill
        // reaches only about 4.4:1 and is kept for that reason; in the last case the dark ink is
        // itself too close to the fill, so white is taken.
        Color got = Contrast::ReadableInk(c.fill, c.ink, dark, Color::White(), c.size, true);
        EXPECT_EQ(got, c.expected) << c.size;
        EXPECT_GE(Contrast::Ratio(got, c.fill), Contrast::kLargeText);
    }
}

class ContrastTest : public DrawnScreensTest {
protected:
    // The labels on reachable buttons, each measured: the letters' ink is the 90th percentile of
    // the contrast of the pixels the label changes, against the median of what is under them.
    void CheckScreen(const std::string& screen, engine::GameObject* within = nullptr) {
        // The one reference frame for all the labels. Whatever else moves between this frame and a
        // later one would be counted as a label's ink, so the screen has to be at rest.
        const std::vector<uint32_t> with = Draw();
        std::vector<engine::Text*> labels;
        run->Scenes().VisitAll([&](engine::GameObject& o) {
            if (!o.ActiveInHierarchy() || (within && !Inside(&o, within))) return;
            auto* t = o.GetComponent<engine::Text>();
            if (!t || !t->IsActiveAndEnabled() || t->text.empty()) return;
            engine::Button* b = nullptr;
            // The search starts at the label's own object and climbs, so the nearest button wins.
            for (engine::GameObject* p = &o; p && !b; p = p->Parent())
                b = p->GetComponent<engine::Button>();
            if (!b || !b->IsActiveAndEnabled() || !b->interactable) return;
            auto* rt = engine::RectTransform::Of(b->Owner());
            // A button counts only if a tap at its centre would reach it, which leaves out those
            // lying under an open dialog.
            if (!rt || engine::EventSystem::ButtonAt(run->Scenes(), rt->Screen().Center()) != b)
                return;
            labels.push_back(t);
        });
        // With no labels the loop below would check nothing and the test would pass.
        ASSERT_FALSE(labels.empty()) << screen;
        for (engine::Text* t : labels) {
            t->SetEnabled(false);
            const std::vector<uint32_t> without = Draw();
            // Switched back on before the next label is measured, so that each frame lacks one
            // label only.
            t->SetEnabled(true);
            std::vector<double> under;
            std::vector<size_t> changed;
            for (size_t i = 0; i < with.size(); ++i) {
                if (with[i] != without[i]) {
                    changed.push_back(i);
                    under.push_back(Luminance(without[i]));
                }
            }
            if (changed.size() < 20) continue;  // covered, or too small to read anyway
            // The median gives one background for the whole label, even over a gradient or a
            // border. Only the middle element has to be in place, so no full sort is needed; of 20
            // values it is index 10, the upper of the two middle ones.
            std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
            const double back = under[under.size() / 2];
            std::vector<double> ratios;
            for (size_t i : changed) ratios.push_back(Ratio(Luminance(with[i]), back));
            std::sort(ratios.begin(), ratios.end());
            // Smoothed letter edges mix ink with background and read low, so an average would
            // understate the letters. The 90th percentile lands on solid ink without resting on
            // the single best pixel: of 20 sorted ratios it is index 18.
            const double ink = ratios[ratios.size() * 9 / 10];
            const double needed = engine::Contrast::Needed(t->fontSize, t->bold);
            const bool large = needed < engine::Contrast::kSmallText;
            EXPECT_GE(ink, needed)
                << screen << ": \"" << t->text << "\" on " << t->Owner()->Parent()->Name()
                << " reads at " << ink << ":1, " << (large ? "large" : "small") << " text";
        }
    }
    // An object counts as inside itself; the climb ends with false once it passes the top of the
    // tree.
    static bool Inside(engine::GameObject* o, engine::GameObject* ancestor) {
        for (; o; o = o->Parent()) {
            if (o == ancestor) return true;
        }
        return false;
    }
    void ShowDialog(const std::string& panel, const std::string& screen) {
        engine::GameObject* p = run->Find("name=" + panel);
        ASSERT_NE(p, nullptr) << panel;
        p->SetActive(true);
        // Opacity here and scale below are set by hand, so the letters are measured at full
        // strength and size whatever state the opening animation is in.
        if (auto* g = p->GetComponent<engine::CanvasGroup>()) g->alpha = 1;
        run->Wait(1);
        engine::GameObject* window = p->Find("Window");
        if (window) window->SetLocalScale(engine::Vector3::One());
        CheckScreen(screen, p);
        // Left open, the panel would cover the buttons of the next screen and they would no longer
        // count as reachable.
        p->SetActive(false);
        run->Wait(0.5);
    }
};

TEST_F(ContrastTest, EveryButtonTextOfTheScreensAndDialogsReadsWell) {
    StartDrawn();
    run->Wait(1);
    CheckScreen("the language screen");
    ASSERT_TRUE(run->Tap("name=LanguageButton"));
    run->Wait(2);
    WaitForList();
    CheckScreen("the level list");
    for (const char* panel : {"RatePanel", "LevelComletedPanel", "ResetProgressPanel"}) {
        ShowDialog(panel, panel);
    }
    engine::Vector2 first = engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
    run->TapAt(first.x, first.y);
    run->Wait(2);
    CheckScreen("the rules dialog", run->Find("name=ReglasPanel"));
    ASSERT_TRUE(run->Tap("name=OkButton"));
    run->Wait(1);
    CheckScreen("the play screen");
    // A selected tile in each of the selection colours.
    for (int c = 0; c < int(Translation::fullImCol.size()); ++c) {
        // Set before the tap, so that the tile is selected in this colour.
        Translation::colind = c;
        ASSERT_TRUE(run->Tap("name=Buttontext"));
        CheckScreen("a tile selected in colour " + std::to_string(c));
        // The second tap takes the selection back, so the next colour starts from an unselected
        // tile.
        ASSERT_TRUE(run->Tap("name=Buttontext"));
    }
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(1);
    CheckScreen("the hint dialog", run->Find("name=HintPanel"));
    ShowDialog("PurchasePanel", "the coin store");
}

}  // namespace
}  // namespace looktest
