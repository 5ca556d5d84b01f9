#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/CaseName.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

// The top-left corners of the children, in canvas pixels.
std::vector<Vector2> Corners(GameObject* group) {
    std::vector<Vector2> out;
    for (GameObject* c : group->Children()) {
        ScreenRect r = c->GetComponent<RectTransform>()->Screen();
        out.push_back({std::round(r.x), std::round(r.y)});
    }
    return out;
}

TEST_F(UiTest, GridPlacesChildrenRowByRowInSiblingOrder) {
    GameObject* grid = nullptr;
    Build([&](GameObject* canvas) {
        // 600x400 at the canvas centre: its top-left corner is (60, 440).
        grid = BoxAt(canvas, "panelfortiles", {360, 640}, {600, 400});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 20};
        g->constraintCount = 5;
        g->padding.left = 5;
        g->padding.top = 7;
        for (int i = 0; i < 7; ++i) BoxAt(grid, "Tile", {0, 0}, {30, 30});
    });
    auto c = Corners(grid);
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0], Vector2(65, 447));
    EXPECT_EQ(c[4], Vector2(65 + 4 * 110, 447));
    EXPECT_EQ(c[5], Vector2(65, 447 + 70));
    EXPECT_EQ(grid->Child(6)->GetComponent<RectTransform>()->Size(), Vector2(100, 50));

    // A hidden tile leaves no hole, and moving a tile first takes the first cell.
    grid->Child(1)->SetActive(false);
    grid->Child(6)->SetAsFirstSibling();
    run->Frames(1);
    c = Corners(grid);
    EXPECT_EQ(c[0], Vector2(65, 447));   // the old seventh
    EXPECT_EQ(c[1], Vector2(175, 447));  // the old first
    EXPECT_EQ(c[3], Vector2(285, 447));  // the old third: the hidden second left no hole
}

struct StackCase {
    bool vertical;
    TextAnchor align;
    std::vector<Vector2> want;  // corners of children sized 100x40 and 60x20
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << (c.vertical ? "vertical" : "horizontal") << " alignment " << int(c.align);
}

class StackTest : public UiTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackTest, StacksChildrenWithSpacingAndAlignment) {
    const StackCase& k = GetParam();
    GameObject* group = nullptr;
    Build([&](GameObject* canvas) {
        group = BoxAt(canvas, "Group", {360, 640}, {300, 200});  // top-left (210, 540)
        if (k.vertical) {
            auto* v = group->AddComponent<VerticalLayoutGroup>();
            v->spacing = 10;
            v->childAlignment = k.align;
        } else {
            auto* h = group->AddComponent<HorizontalLayoutGroup>();
            h->spacing = 10;
            h->childAlignment = k.align;
        }
        BoxAt(group, "A", {0, 0}, {100, 40});
        BoxAt(group, "B", {0, 0}, {60, 20});
    });
    EXPECT_EQ(Corners(group), k.want);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, StackTest,
    ::testing::Values(StackCase{true, TextAnchor::UpperLeft, {{210, 540}, {210, 590}}},
                      StackCase{true, TextAnchor::MiddleCenter, {{310, 605}, {330, 655}}},
                      StackCase{false, TextAnchor::UpperLeft, {{210, 540}, {320, 540}}},
                      StackCase{false, TextAnchor::LowerRight, {{340, 700}, {450, 720}}}),
    CaseName());

TEST_F(UiTest, SliderFillFollowsTheValueWithinItsRange) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    Build([&](GameObject* canvas) {
        GameObject* bar = BoxAt(canvas, "progress", {360, 640}, {400, 20});
        slider = bar->AddComponent<Slider>();
        GameObject* f = bar->AddChild("Fill");
        fill = RectTransform::Of(f);
        fill->pivot = {0, 0.5f};
        fill->Stretch();
        f->AddComponent<Image>();
        slider->fillRect = fill;
        slider->minValue = 0;
        slider->maxValue = 20;
    });
    struct Case {
        float value, shown, width;
    };
    for (Case c : {Case{5, 5, 100}, Case{20, 20, 400}, Case{35, 20, 400}, Case{-3, 0, 0}}) {
        slider->value = c.value;
        run->Frames(1);
        EXPECT_FLOAT_EQ(slider->Value(), c.shown);
        ScreenRect r = fill->Screen();
        EXPECT_NEAR(r.x, 160, 0.01f) << c.value;
        EXPECT_NEAR(r.w, c.width, 0.01f) << c.value;
    }
    float seen = -1;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(seen, 7);
}

}  // namespace
