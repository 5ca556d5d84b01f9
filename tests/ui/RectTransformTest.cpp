#include <gtest/gtest.h>

#include "engine/ui/DrawList.h"
#include "tests/support/CaseName.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

void ExpectRect(const ScreenRect& r, ScreenRect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.w, want.w, 0.01f);
    EXPECT_NEAR(r.h, want.h, 0.01f);
}

struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    ScreenRect want;  // on screen, y down
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// AnchorCase.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " to " << c.anchorMax.x << ","
        << c.anchorMax.y;
}

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = nullptr;
    Build([&](GameObject* canvas) {
        // A 400x200 parent centred on the canvas: its top-left corner is at (160, 540).
        GameObject* parent = canvas->AddChild("Parent");
        RectTransform::Of(parent)->sizeDelta = {400, 200};
        GameObject* o = parent->AddChild("Child");
        rt = RectTransform::Of(o);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        // The size is the anchor span plus sizeDelta: stretched anchors with -20 give 400 - 20 =
        // 380 px, while anchors that meet in a point leave sizeDelta as the whole size.
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchored);
    });
    ExpectRect(rt->Screen(), c.want);
    EXPECT_NEAR(rt->AnchoredPosition().x, c.anchored.x, 0.01f);
    EXPECT_NEAR(rt->AnchoredPosition().y, c.anchored.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        // Centred in the parent.
        AnchorCase{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {310, 615, 100, 50}},
        // Pinned to the top-left corner by a top-left pivot, 10 px in and 20 px down.
        AnchorCase{{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {170, 560, 100, 50}},
        // Bottom-right corner.
        AnchorCase{{1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {460, 690, 100, 50}},
        // Stretched over the parent less 10 px on every side.
        AnchorCase{{0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {170, 550, 380, 180}},
        // Stretched across the top, 40 px high.
        AnchorCase{{0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {0, 0}, {160, 540, 400, 40}}),
    CaseName());

TEST_F(UiTest, PositionIsWherePivotIsDrawnAndMovingItMovesTheDrawing) {
    GameObject* o = nullptr;
    Build([&](GameObject* canvas) {
        o = canvas->AddChild("Box");
        RectTransform* rt = RectTransform::Of(o);
        rt->sizeDelta = {128, 64};
        rt->pivot = {0, 1};
    });
    RectTransform* rt = o->GetComponent<RectTransform>();
    // World (0,0) is the middle of the canvas; one world unit is 128 pixels, y up.
    ExpectRect(rt->Screen(), {360, 640, 128, 64});
    // One unit right and two up: 360 + 128 = 488 and 640 - 256 = 384.
    o->SetPosition({1, 2, 0});
    ExpectRect(rt->Screen(), {488, 384, 128, 64});
    // Scaling works about the pivot, so the top-left corner stays put while the size becomes 128 *
    // 2 by 64 * 0.5.
    o->SetLocalScale({2, 0.5f, 1});
    ExpectRect(rt->Screen(), {488, 384, 256, 32});
    EXPECT_EQ(RectTransform::WorldToScreen({-2.8125f, 5, 0}), Vector2(0, 0));
}

TEST_F(UiTest, PanelMovedFarAwayIsNotDrawnAndComesBack) {
    GameObject* panel = nullptr;
    Build([&](GameObject* canvas) {
        panel = canvas->AddChild("LevelPanelCanvas");
        RectTransform::Of(panel)->Stretch();
        panel->AddComponent<Image>();
    });
    std::vector<DrawItem> items;
    auto drawn = [&] {
        // The items vector is reused, so the check after the move relies on Collect replacing its
        // old contents: a leftover entry would still count as drawn.
        DrawList::Collect(run->Scenes(), items);
        for (const auto& i : items) {
            if (i.graphic->Owner() == panel) return true;
        }
        return false;
    };
    EXPECT_TRUE(drawn());
    panel->SetPosition({5000, 5000, 5000});
    EXPECT_FALSE(drawn());
    panel->SetPosition({0, 0, 0});
    EXPECT_TRUE(drawn());
}

}  // namespace

namespace {

using namespace uitest;

// A rectangle read once is kept; every kind of change above or on it must still show at once,
// without a frame in between. Each step starts from the one before.
TEST_F(UiTest, KeptRectanglesFollowEveryChangeTheyDependOn) {
    GameObject *parent = nullptr, *child = nullptr;
    Build([&](GameObject* canvas) {
        parent = BoxAt(canvas, "Parent", {360, 640}, {400, 400});
        child = parent->AddChild("Child");
        RectTransform::Of(child)->Stretch(10, 10, 10, 10);
    });
    RectTransform* p = RectTransform::Of(parent);
    RectTransform* c = RectTransform::Of(child);
    struct Step {
        const char* what;
        std::function<void()> change;
        ScreenRect want;
    };
    const Step steps[] = {
        {"as built", [] {}, {170, 450, 380, 380}},
        {"parent moved", [&] { parent->SetPosition(RectTransform::ScreenToWorld({260, 540})); },
         {70, 350, 380, 380}},
        {"parent scaled", [&] { parent->SetLocalScale({0.5f, 0.5f, 1}); }, {165, 445, 190, 190}},
        {"parent resized", [&] { p->sizeDelta = {200, 200}; }, {215, 495, 90, 90}},
        {"own insets", [&] { c->sizeDelta = {-40, -40}; }, {220, 500, 80, 80}},
        {"own pivot", [&] { c->pivot = {0, 1}; }, {260, 540, 80, 80}},
        {"parent's rectangle gone: the canvas is its parent's size",
         [&] { GameObject::Destroy(p); }, {0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (void)c->Screen();  // kept from before the change
        s.change();
        if (std::string(s.what).rfind("parent's rectangle gone", 0) == 0) {
            // Stretched over 720x1280 less 40, at the parent's half scale.
            EXPECT_FLOAT_EQ(c->Size().x, 680);
            EXPECT_FLOAT_EQ(c->Screen().w, 340);
            continue;
        }
        ExpectRect(c->Screen(), s.want);
    }
}

}  // namespace
