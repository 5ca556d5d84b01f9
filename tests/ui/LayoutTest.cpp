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

// Groups are laid out again only when something they depend on changes; a group deep inside
// panels that stretch with their parent changes with the outermost one.
TEST_F(UiTest, GroupsInsidePanelsThatStretchFollowTheOutermostOnesSize) {
    GameObject *frame = nullptr, *row = nullptr, *column = nullptr;
    Build([&](GameObject* canvas) {
        frame = BoxAt(canvas, "Frame", {360, 640}, {400, 300});  // top-left (160, 490)
        GameObject* inner = frame->AddChild("Inner");
        RectTransform::Of(inner)->Stretch(10, 10, 10, 10);
        row = inner->AddChild("Row");
        RectTransform::Of(row)->Stretch(0, 200, 0, 0);  // the top 80 pixels of Inner
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 10;
        BoxAt(row, "A", {0, 0}, {100, 40});
        BoxAt(row, "B", {0, 0}, {60, 20});
        column = inner->AddChild("Column");
        RectTransform::Of(column)->Stretch(0, 0, 0, 90);
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->childForceExpandWidth = true;
        v->childAlignment = TextAnchor::LowerLeft;
        BoxAt(column, "C", {0, 0}, {50, 30});
        BoxAt(column, "D", {0, 0}, {50, 30});
    });
    // Row: 380x80 at (170, 500). Column: 380x190 at (170, 590), its children at the bottom.
    EXPECT_EQ(Corners(row), (std::vector<Vector2>{{170, 500}, {280, 500}}));
    EXPECT_EQ(Corners(column), (std::vector<Vector2>{{170, 720}, {170, 750}}));
    run->Frames(3);

    // Inner keeps its place in the middle and grows to 580x480; Row, 100 pixels above Inner's
    // centre, to 580x280, Column, 45 pixels below it, to 580x390.
    RectTransform::Of(frame)->sizeDelta = Vector2{600, 500};
    run->Frames(1);
    EXPECT_EQ(Corners(row), (std::vector<Vector2>{{70, 400}, {180, 400}}));
    EXPECT_EQ(Corners(column), (std::vector<Vector2>{{70, 820}, {70, 850}}));
    EXPECT_EQ(column->Child(1)->GetComponent<RectTransform>()->Size(), Vector2(580, 30));

    // Padding changed after the group was laid out is taken in when the group is told.
    auto* v = column->GetComponent<VerticalLayoutGroup>();
    v->padding.left = 20;
    v->SetDirty();
    run->Frames(1);
    EXPECT_EQ(Corners(column), (std::vector<Vector2>{{90, 820}, {90, 850}}));
}

TEST_F(UiTest, ChildrenAddedToASettledColumnAreStackedAndTheColumnKeepsItsAlignment) {
    struct Case {
        TextAnchor align;
        bool fitHeight;
        float pivotY;
        // Corners of the first and the third child once the third came, and the column's height.
        Vector2 first, third;
        float height;
    };
    // The column is 300x200 with its top-left at (210, 540) (its pivot at its top); children are
    // 100x40, 10 apart.
    for (Case c : {Case{TextAnchor::UpperLeft, false, 1, {210, 540}, {210, 640}, 200},
                   Case{TextAnchor::MiddleCenter, false, 1, {310, 570}, {310, 670}, 200},
                   Case{TextAnchor::LowerRight, false, 1, {410, 600}, {410, 700}, 200},
                   Case{TextAnchor::UpperCenter, true, 1, {310, 540}, {310, 640}, 140},
                   // Fitted about its middle: it grows up and down alike.
                   Case{TextAnchor::UpperCenter, true, 0.5f, {310, 470}, {310, 570}, 140}}) {
        SCOPED_TRACE(int(c.align));
        GameObject* column = nullptr;
        Build([&](GameObject* canvas) {
            // The pivot where the box was centred: at its top it grows downward.
            column = BoxAt(canvas, "Column", {360, 540}, {300, 200});
            RectTransform::Of(column)->SetPivot({0.5f, c.pivotY});
            auto* v = column->AddComponent<VerticalLayoutGroup>();
            v->spacing = 10;
            v->childAlignment = c.align;
            v->fitHeight = c.fitHeight;
            BoxAt(column, "A", {0, 0}, {100, 40});
        });
        run->Frames(2);
        BoxAt(column, "B", {0, 0}, {100, 40});
        run->Frames(2);
        BoxAt(column, "C", {0, 0}, {100, 40});
        run->Frames(1);
        std::vector<Vector2> corners = Corners(column);
        ASSERT_EQ(corners.size(), 3u);
        EXPECT_EQ(corners[0], c.first);
        EXPECT_EQ(corners[1], c.first + Vector2(0, 50));
        EXPECT_EQ(corners[2], c.third);
        EXPECT_EQ(RectTransform::Of(column)->Size().y, c.height);
    }
}

}  // namespace
