// The level list keeps its layout as its rows change after it has settled: the list lays out
// only what changed, so a change it is not told of would leave rows where they were. Each case
// changes the built list after quiet frames and compares the rows with what the list shows, and
// with a list laid out afresh.
#include <functional>

#include "Scenes/LevelButtonLook.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/LevelPrefabComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/screens/LevelListFixture.h"

namespace screenstest {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScreenRect;
using engine::Vector2;

class LevelListLayoutTest : public LevelListTest {
protected:
    ScreenRect Row(int i) { return RectTransform::Of(List()->levels.at(size_t(i)))->Screen(); }
    std::vector<ScreenRect> Rows() {
        std::vector<ScreenRect> out;
        for (size_t i = 0; i < List()->levels.size(); ++i) out.push_back(Row(int(i)));
        return out;
    }
    // Every group of the scene laid out again from nothing, as a list built just now would be.
    std::vector<ScreenRect> RowsLaidOutAfresh() {
        List()->LevelPanelCanvas->ForEach([](GameObject& o) {
            if (auto* g = o.GetComponent<engine::LayoutGroup>()) g->SetDirty();
        });
        run->Frames(1);
        return Rows();
    }
    float Pitch() { return Row(1).y - Row(0).y; }
};

TEST_F(LevelListLayoutTest, ARowChangedAfterTheListSettledIsLaidOutAgainAndTheRowsBelowFollow) {
    constexpr float kPitch = 166;  // a row of 148 and the gap of 18, as the list is built
    struct Case {
        const char* what;
        std::function<void(LevelBuild&)> change;
        // Row 3's rectangle against before, when it is still there.
        std::function<void(ScreenRect before, ScreenRect after)> checkRow3;
        // How far rows 2, 4 and 8 move down, and how much the list's content grows.
        float row2Moves, row4Moves, row8Moves, contentGrows;
    };
    const Case cases[] = {
        {"row 3 grows by 40",
         [](LevelBuild& l) {
             RectTransform* rt = RectTransform::Of(l.levels[3]);
             rt->sizeDelta = rt->sizeDelta.Get() + Vector2{0, 40};
         },
         [](ScreenRect b, ScreenRect a) {
             EXPECT_EQ(a.y, b.y);
             EXPECT_EQ(a.h, b.h + 40);
         },
         0, 40, 40, 40},
        {"row 3 hidden", [](LevelBuild& l) { l.levels[3]->SetActive(false); }, nullptr, 0, -kPitch,
         -kPitch, -kPitch},
        {"row 3 moved by hand is put back",
         [](LevelBuild& l) {
             GameObject* row = l.levels[3];
             engine::Vector3 p = row->LocalPosition();
             row->SetLocalPosition({p.x + 1, p.y - 2, p.z});
         },
         [](ScreenRect b, ScreenRect a) { EXPECT_EQ(a, b); }, 0, 0, 0, 0},
        {"row 3 put last", [](LevelBuild& l) { l.levels[3]->SetAsLastSibling(); },
         [](ScreenRect b, ScreenRect a) { EXPECT_GT(a.y, b.y + 10 * kPitch); }, 0, -kPitch, -kPitch,
         0},
        {"row 3 destroyed",
         [](LevelBuild& l) {
             GameObject::Destroy(l.levels[3]);
             l.levels.erase(l.levels.begin() + 3);
         },
         nullptr, 0, -kPitch, -kPitch, -kPitch},
        {"row 6 taller, row 3 shorter",
         [](LevelBuild& l) {
             RectTransform* six = RectTransform::Of(l.levels[6]);
             six->sizeDelta = six->sizeDelta.Get() + Vector2{0, 30};
             RectTransform* three = RectTransform::Of(l.levels[3]);
             three->SetSize(three->Size() - Vector2{0, 20});
         },
         [](ScreenRect b, ScreenRect a) { EXPECT_EQ(a.h, b.h - 20); }, 0, -20, 10, 10},
        {"a row added at the top", [](LevelBuild& l) { l.PrLevel(l.Tlevel)->SetAsFirstSibling(); },
         [](ScreenRect b, ScreenRect a) { EXPECT_EQ(a.y, b.y + kPitch); }, kPitch, kPitch, kPitch,
         kPitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartInLevelScene(0);
        ASSERT_EQ(Pitch(), kPitch);
        run->Frames(3);
        GameObject *r2 = List()->levels[2], *r3 = List()->levels[3], *r4 = List()->levels[4],
                   *r8 = List()->levels[8];
        auto rect = [](GameObject* o) { return RectTransform::Of(o)->Screen(); };
        ScreenRect b2 = rect(r2), b3 = rect(r3), b4 = rect(r4), b8 = rect(r8);
        RectTransform* content = RectTransform::Of(List()->Tlevel);
        float height = content->Size().y;
        c.change(*List());
        run->Frames(2);
        if (c.checkRow3) c.checkRow3(b3, rect(r3));
        EXPECT_EQ(rect(r2).y - b2.y, c.row2Moves);
        EXPECT_EQ(rect(r4).y - b4.y, c.row4Moves);
        EXPECT_EQ(rect(r8).y - b8.y, c.row8Moves);
        EXPECT_EQ(content->Size().y - height, c.contentGrows) << "the content fits its rows";
        std::vector<ScreenRect> after = Rows();
        EXPECT_EQ(RowsLaidOutAfresh(), after) << "the same as the list laid out afresh";
    }
}

TEST_F(LevelListLayoutTest, ABarSetAfterTheListSettledShowsItsNewValue) {
    StartInLevelScene(0);
    run->Frames(3);
    LevelPrefabComponent* row = LevelButton(5);
    auto* look = row->Owner()->GetComponent<LevelButtonLook>();
    ASSERT_NE(look, nullptr);
    // The bar's fill is the violet part over the track; none while the bar is empty.
    auto fill = [&]() -> float {
        std::vector<engine::Sketch::Part> parts;
        look->Parts(parts);
        float w = 0;
        for (const auto& p : parts) {
            if (p.color == screens::kViolet && p.rect.y == 94) w = p.rect.w;
        }
        return w;
    };
    ASSERT_EQ(fill(), 0);
    row->slider.value = 10;
    EXPECT_EQ(fill(), 165);
    row->slider.maxValue = 40;
    EXPECT_EQ(fill(), 82.5f);
    row->slider.value = 55;
    EXPECT_EQ(fill(), 330) << "a value past the end fills the bar, no more";
}

TEST_F(LevelListLayoutTest, RowsBuiltAfterASaveShowTheProgressSavedSince) {
    // The list reads the save once for its rows; a save made while it is still being built counts
    // for the rows that come after.
    StartGame();
    WriteSave([](SaveValue& s) { s.lanindex = 0; });
    StartGame();
    ASSERT_EQ(Scene(), 1);
    for (int i = 0; i < 60 && List()->levels.size() < 4; ++i) run->Frames(1);
    ASSERT_GE(List()->levels.size(), 4u);
    ASSERT_LT(List()->levels.size(), 8u);
    WriteSave([](SaveValue& s) {
        s.progress_ended_levels[0] = 9;
        for (int w = 0; w < 6; ++w) s.indexSolvedWords[0].Add(w);
    });
    WaitForList();
    for (int i = 8; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Tappable(i), i == 9);
        EXPECT_EQ(LevelButton(i)->lockIm, i > 9);
    }
    EXPECT_EQ(LevelButton(8)->slider.value, 20);
    EXPECT_EQ(LevelButton(9)->slider.value, 6);
}

}  // namespace
}  // namespace screenstest
