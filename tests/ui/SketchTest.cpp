// A sketch's parts and a padded label draw exactly what the objects they stand for draw, and a
// sketch on a button takes its taps and its tint as an Image would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sketch.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

// Both versions of the card take their colours from here, so the exact pixel comparison cannot
// fail over a mistyped colour.
constexpr Color kCardInk = Color::FromBytes(250, 250, 252);
constexpr Color kMark = Color::FromBytes(46, 204, 113);
constexpr Color kBack = Color::FromBytes(231, 224, 255);

// A card 400 x 200 with a shadowed card, a picture still without its sprite, a shadowed round
// mark and a glyph on it.
class Card : public Sketch {
public:
    SpritePtr picture;
    // Appends the parts from back to front, with rectangles measured from the card's top-left
    // corner, y down. The glyph has the same rectangle as the mark, so it must come after it to
    // show on top.
    void Parts(std::vector<Part>& out) const override {
        Part card;
        card.rect = {0, 0, 400, 200};
        card.radius = 30;
        card.color = kCardInk;
        card.shadow = true;
        // The card is the one part with tinted set, which the button test below depends on: the
        // picture and the mark must keep their colours.
        card.tinted = true;
        out.push_back(card);
        Part pic;
        pic.kind = Part::Kind::Picture;
        pic.rect = {20, 20, 160, 160};
        pic.radius = 24;
        pic.color = kBack;
        // Points at the member and does not copy it, so this Card must outlive the parts. No test
        // here sets picture, so the part shows its plain colour.
        pic.picture = &picture;
        out.push_back(pic);
        Part mark;
        mark.rect = {300, 60, 80, 80};
        mark.radius = 40;
        mark.color = kMark;
        mark.shadow = true;
        out.push_back(mark);
        Part glyph;
        glyph.kind = Part::Kind::Glyph;
        glyph.rect = {300, 60, 80, 80};
        glyph.text = "✓";
        glyph.fontSize = 40;
        glyph.bold = true;
        glyph.color = Color::White();
        out.push_back(glyph);
    }
};

// The same card made of an object a part, placed from the card's top-left corner (y down).
GameObject* Part(GameObject* card, const char* name, ScreenRect r, Color c, float radius,
                 bool shadow) {
    // (160, 540) is the top-left corner of a 400 x 200 card centred on (360, 640), and BoxAt wants
    // a centre, hence the halves. The mark at {300, 60, 80, 80} lands on (500, 640). A card placed
    // elsewhere would need other numbers.
    GameObject* o = BoxAt(card, name, {160 + r.x + r.w / 2, 540 + r.y + r.h / 2}, {r.w, r.h});
    Image* img = o->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    if (shadow) o->AddComponent<Shadow>();
    return o;
}

Text* LabelOn(GameObject* o, const char* text) {
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = 40;
    t->bold = true;
    t->bestFit = true;
    t->minSize = 20;
    t->color = Color::FromBytes(61, 53, 81);
    t->alignment = TextAnchor::MiddleLeft;
    return t;
}

class SketchTest : public UiTest {
protected:
    std::vector<uint32_t> Drawn(const std::function<void(GameObject*)>& build) {
        Build(
            [&](GameObject* canvas) {
                canvas->AddComponent<Image>()->color = Color::FromBytes(244, 239, 251);
                build(canvas);
            },
            GameRunner::RendererKind::Offscreen);
        // The same background and number of frames on both sides of a comparison leave the scene
        // itself to account for a difference.
        run->Frames(2);
        return run->Renderer()->Pixels();
    }
};

TEST_F(SketchTest, DrawsWhatTheObjectsItStandsForDraw) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> sketched, objects;
    };
    const Case cases[] = {
        {"a card with its parts",
         [](GameObject* canvas) {
             BoxAt(canvas, "Card", {360, 640}, {400, 200})->AddComponent<Card>();
         },
         [](GameObject* canvas) {
             GameObject* card = Part(canvas, "Card", {0, 0, 400, 200}, kCardInk, 30, true);
             Part(card, "Picture", {20, 20, 160, 160}, kBack, 24, false);
             GameObject* mark = Part(card, "Mark", {300, 60, 80, 80}, kMark, 40, true);
             Text* t = LabelOn(mark, "✓");
             t->alignment = TextAnchor::MiddleCenter;
             t->color = Color::White();
             RectTransform::Of(mark)->sizeDelta = {80, 80};
         }},
        {"a label kept to a part of its rectangle",
         [](GameObject* canvas) {
             Text* t = LabelOn(BoxAt(canvas, "Card", {360, 640}, {400, 200}), "level 10000");
             // The order is left, top, right, bottom. It leaves 400 - 150 - 30 = 220 by 200 - 20 -
             // 110 = 70 px, the size of the label object on the other side, whose centre is worked
             // out from the same insets.
             t->padding = {150, 20, 30, 110};
         },
         [](GameObject* canvas) {
             GameObject* card = BoxAt(canvas, "Card", {360, 640}, {400, 200});
             LabelOn(BoxAt(card, "Label", {160 + 150 + 110, 540 + 20 + 35}, {220, 70}),
                     "level 10000");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> sketched = Drawn(c.sketched), objects = Drawn(c.objects);
        ASSERT_EQ(sketched.size(), objects.size());
        size_t differ = 0, inked = 0;
        for (size_t i = 0; i < sketched.size(); ++i) {
            // No tolerance: one channel off by one in one pixel fails the case. inked counts
            // against the top-left pixel, which is bare canvas, so that two empty pictures cannot
            // pass as equal.
            differ += sketched[i] != objects[i];
            inked += sketched[i] != sketched[0];
        }
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(inked, 1000u) << "something was drawn";
    }
}

TEST_F(SketchTest, OnAButtonItTakesTheTapsAndOnlyItsTintedPartsDarken) {
    int clicks = 0;
    Button* button = nullptr;
    std::vector<uint32_t> shown = Drawn([&](GameObject* canvas) {
        GameObject* card = BoxAt(canvas, "Card", {360, 640}, {400, 200});
        card->AddComponent<Card>();
        button = card->AddComponent<Button>();
        button->onClick.AddListener([&] { ++clicks; });
    });
    ASSERT_NE(button->targetGraphic, nullptr) << "the sketch is what the button shows";
    run->TapAt(260, 640);  // on the picture
    // (500, 580) is 40 px below the card's top edge and above the mark, which starts at y = 600.
    run->TapAt(500, 580);  // on the bare card
    EXPECT_EQ(clicks, 2);

    // shown was read while the button was enabled; the frames run after this let the disabled tint
    // reach the pixels.
    button->interactable = false;
    run->Frames(2);
    std::vector<uint32_t> dimmed = run->Renderer()->Pixels();
    auto at = [](const std::vector<uint32_t>& px, int x, int y) {
        return px[size_t(y) * 720 + size_t(x)];
    };
    EXPECT_NE(at(dimmed, 500, 580), at(shown, 500, 580)) << "the card takes the tint";
    EXPECT_EQ(at(dimmed, 260, 640), at(shown, 260, 640)) << "the picture keeps its colour";
    EXPECT_EQ(at(dimmed, 500, 640), at(shown, 500, 640)) << "the mark keeps its colour";
}

}  // namespace
