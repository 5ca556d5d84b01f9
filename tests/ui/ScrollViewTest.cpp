#include <gtest/gtest.h>

#include "engine/ui/DrawList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

// A 400 px high viewport (top at y 440) over a list of 20 buttons of 100 px: 2000 px of content.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        Build([&](GameObject* canvas) {
            GameObject* view = BoxAt(canvas, "LevelPanelCanvas", {360, 640}, {600, 400});
            view->AddComponent<Image>();
            scroll = view->AddComponent<ScrollView>();
            GameObject* content = view->AddChild("Content");
            RectTransform* rt = RectTransform::Of(content);
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
            rt->sizeDelta = {600, 10};
            rt->SetAnchoredPosition({0, 0});
            auto* v = content->AddComponent<VerticalLayoutGroup>();
            v->fitHeight = true;
            scroll->content = rt;
            for (int i = 0; i < 20; ++i) {
                Button* b = ButtonAt(content, "LevelButton", {0, 0}, {600, 100}, nullptr);
                b->onClick.AddListener([this, i] { tapped.push_back(i); });
            }
        });
    }
    ScrollView* scroll = nullptr;
    std::vector<int> tapped;
};

TEST_F(ScrollTest, DragScrollsWithoutClickingAndTheOffsetIsClamped) {
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 1600);
    run->TapAt(360, 490);  // the first button
    EXPECT_EQ(tapped, std::vector<int>{0});

    // Finger up by 250 px: the list moves with it, and the button it started on is not clicked.
    run->Drag(360, 790, 360, 540);
    EXPECT_NEAR(scroll->Offset(), 250, 0.5f);
    EXPECT_EQ(tapped.size(), 1u);
    // Now button 2 (top at 200 in the content) sits at 440 + 200 - 250 = 390 .. 490: half hidden.
    run->TapAt(360, 470);
    EXPECT_EQ(tapped.back(), 2);

    run->Drag(360, 800, 360, 450, 4);
    run->Drag(360, 800, 360, 450, 4);
    run->Drag(360, 800, 360, 450, 4);
    run->Drag(360, 800, 360, 450, 4);
    run->Drag(360, 800, 360, 450, 4);
    EXPECT_FLOAT_EQ(scroll->Offset(), 1600) << "clamped at the end";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, WheelScrollsAndWhatIsScrolledOutCannotBeTapped) {
    EXPECT_FLOAT_EQ(scroll->WheelStep(), 100) << "a notch is a row";
    Input::QueuePointer({PointerEvent::Type::Wheel, {360, 640}, -3});  // towards the end
    run->Frames(1);
    EXPECT_FLOAT_EQ(scroll->Offset(), 3 * scroll->WheelStep());
    Input::QueuePointer({PointerEvent::Type::Wheel, {360, 640}, 10});
    run->Frames(1);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);

    // Button 4 is below the viewport (content 400..500 vs a 400 px view): drawn nowhere, so a tap
    // at its place below the viewport reaches nothing.
    run->TapAt(360, 440 + 450);
    EXPECT_TRUE(tapped.empty());
    scroll->SetOffset(400);
    run->TapAt(360, 440 + 50);
    EXPECT_EQ(tapped, std::vector<int>{4});
}

TEST_F(ScrollTest, TappingAButtonOutOfViewScrollsItIntoViewFirst) {
    ASSERT_TRUE(run->Tap("name=LevelButton#15"));
    EXPECT_EQ(tapped, std::vector<int>{14});
    // Its middle (1450 px down the content) is now the view's middle (200 px down the view).
    EXPECT_NEAR(scroll->Offset(), 1250, 0.5f);
    ASSERT_TRUE(run->Tap("name=LevelButton#1"));
    EXPECT_EQ(tapped.back(), 0);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
}

}  // namespace

namespace {

// A long list: 60 rows of 100 px in a 400 px view, each row a card with a label on it.
class LongListTest : public UiTest {
protected:
    void SetUp() override {
        Build([&](GameObject* canvas) {
            panel = BoxAt(canvas, "Panel", {360, 640}, {720, 1280});
            GameObject* view = BoxAt(panel, "View", {360, 640}, {600, 400});
            view->AddComponent<Image>();
            scroll = view->AddComponent<ScrollView>();
            GameObject* content = view->AddChild("Content");
            RectTransform* rt = RectTransform::Of(content);
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
            rt->sizeDelta = {600, 10};
            rt->SetAnchoredPosition({0, 0});
            content->AddComponent<VerticalLayoutGroup>()->fitHeight = true;
            scroll->content = rt;
            for (int i = 0; i < 60; ++i) {
                Button* b = ButtonAt(content, "Row", {0, 0}, {600, 100}, nullptr);
                b->onClick.AddListener([this, i] { tapped.push_back(i); });
                GameObject* label = b->Owner()->AddChild("Label");
                RectTransform::Of(label)->Stretch(10, 10, 10, 10);
                label->AddComponent<Text>()->text = std::to_string(i);
                rows.push_back(b->Owner());
            }
        });
    }
    // The rows with something collected, in drawing order, each once.
    std::vector<int> Drawn(DrawList::Rows which = DrawList::Rows::InView) {
        std::vector<DrawItem> items;
        DrawList::Collect(run->Scenes(), items, which);
        std::vector<int> out;
        for (const DrawItem& item : items) {
            for (int i = 0; i < int(rows.size()); ++i) {
                GameObject* o = item.graphic->Owner();
                if ((o == rows[size_t(i)] || o->Parent() == rows[size_t(i)]) &&
                    (out.empty() || out.back() != i))
                    out.push_back(i);
            }
        }
        return out;
    }
    GameObject* panel = nullptr;
    ScrollView* scroll = nullptr;
    std::vector<GameObject*> rows;
    std::vector<int> tapped;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

TEST_F(LongListTest, OnlyTheRowsInViewAreWalkedAndTheyFollowTheScroll) {
    EXPECT_EQ(Drawn(), Range(0, 3));
    EXPECT_EQ(Drawn(DrawList::Rows::All), Range(0, 59)) << "the keyboard still reaches them all";
    // Half a row down: row 4 peeks in at the bottom.
    scroll->SetOffset(2450);
    EXPECT_EQ(Drawn(), Range(24, 28));
    run->TapAt(360, 440 + 395);
    EXPECT_EQ(tapped, std::vector<int>{28});

    // A row hidden and shown again while nothing moves is drawn again; one made after is too.
    rows[26]->SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<int>{24, 25, 27, 28}));
    rows[26]->SetActive(true);
    EXPECT_EQ(Drawn(), Range(24, 28));
    // A row's own rectangle growing into the view brings it in without any move.
    RectTransform::Of(rows[23])->sizeDelta = {600, 240};
    EXPECT_EQ(Drawn().front(), 23);
}

TEST_F(LongListTest, AListMovedOffScreenIsNeitherDrawnNorTapped) {
    panel->SetPosition({5000, 5000, 5000});
    EXPECT_TRUE(Drawn().empty());
    run->TapAt(360, 490);
    EXPECT_TRUE(tapped.empty());
    panel->SetPosition({0, 0, 0});
    run->TapAt(360, 490);
    EXPECT_EQ(tapped, std::vector<int>{0});
}

}  // namespace
