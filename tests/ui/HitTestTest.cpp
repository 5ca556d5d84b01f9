/*
 * Checks which button a pointer event reaches, by building small canvases, sending taps or
 * separate presses and releases at canvas pixels, and reading the counters the buttons raise. The
 * cases cover overlapping siblings and canvases, covering images, inactive or disabled buttons,
 * children of a button, and a button destroyed in mid-press. Positions count from the canvas's
 * top-left corner, and boxes are given by centre and size. Hand-queued events are each followed by
 * a frame, which is when they are handled.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

TEST_F(UiTest, TopMostButtonTakesTheTapAndADialogBlocksWhatIsBelow) {
    int under = 0, over = 0;
    GameObject* dialog = nullptr;
    Build([&](GameObject* canvas) {
        // Tile spans x 150 to 250 and Overlap 200 to 300, so x 170 hits the first alone and x 230
        // hits both.
        ButtonAt(canvas, "Tile", {200, 200}, {100, 100}, &under);
        ButtonAt(canvas, "Overlap", {250, 200}, {100, 100}, &over);
        dialog = canvas->AddChild("Dialog");
        RectTransform::Of(dialog)->Stretch(0, 0, 0, 900);  // covers the lower part only
        dialog->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
        dialog->SetActive(false);
    });
    run->TapAt(170, 200);  // only the tile is here
    run->TapAt(230, 200);  // both: the later sibling is drawn on top
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);

    dialog->SetActive(true);
    RectTransform::Of(dialog)->Stretch();  // now over everything
    run->TapAt(170, 200);
    EXPECT_EQ(under, 1) << "the dialog's background takes the tap";
    EXPECT_EQ(EventSystem::ButtonAt(run->Scenes(), {170, 200}), nullptr);
}

TEST_F(UiTest, InactiveAndNonInteractableButtonsAreIgnored) {
    int below = 0, hidden = 0, disabled = 0;
    Button *hiddenB = nullptr, *disabledB = nullptr;
    Build([&](GameObject* canvas) {
        ButtonAt(canvas, "Below", {360, 640}, {300, 300}, &below);
        hiddenB = ButtonAt(canvas, "Hidden", {360, 640}, {100, 100}, &hidden);
        // Created last, this button lies on top of the other two at the shared centre. Once it is
        // disabled and Hidden is inactive, the tap must fall through to Below and not be
        // swallowed.
        disabledB = ButtonAt(canvas, "Disabled", {360, 640}, {100, 100}, &disabled);
    });
    hiddenB->Owner()->SetActive(false);
    disabledB->interactable = false;
    run->TapAt(360, 640);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(disabled, 0);
    // Calling Click directly honours the flags too.
    disabledB->Click();
    EXPECT_EQ(disabled, 0);

    disabledB->interactable = true;
    run->TapAt(360, 640);
    EXPECT_EQ(disabled, 1);
}

TEST_F(UiTest, ATapIsAPressAndAReleaseOnTheSameButton) {
    int a = 0, b = 0;
    Build([&](GameObject* canvas) {
        // A covers x 150 to 250 and y 250 to 350, so the later tap at (240, 340) lands just inside
        // its corner.
        ButtonAt(canvas, "A", {200, 300}, {100, 100}, &a);
        ButtonAt(canvas, "B", {500, 300}, {100, 100}, &b);
    });
    Input::QueuePointer({PointerEvent::Type::Down, {200, 300}});
    run->Frames(1);
    Input::QueuePointer({PointerEvent::Type::Up, {500, 300}});
    run->Frames(1);
    // The sum shows that neither the pressed button nor the one under the release was clicked.
    EXPECT_EQ(a + b, 0);
    // Anywhere on the button counts, not only its centre.
    run->TapAt(240, 340);
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, LabelsAndChildImagesReachTheButtonAbove) {
    int clicks = 0;
    Build([&](GameObject* canvas) {
        Button* b = ButtonAt(canvas, "Button", {360, 640}, {200, 100}, &clicks);
        GameObject* label = b->Owner()->AddChild("Text");
        RectTransform::Of(label)->Stretch();
        label->AddComponent<Text>()->text = "Play";
        // The icon covers x 280 to 320 of a button spanning 260 to 460. The tap at x 300 therefore
        // meets the icon, which has no Button of its own, and must be passed up to its parent.
        GameObject* icon = BoxAt(b->Owner(), "Icon", {300, 640}, {40, 40});
        icon->AddComponent<Image>();
        // A group that stops taps makes the whole branch transparent to the pointer.
        GameObject* overlay = BoxAt(canvas, "Overlay", {360, 640}, {720, 1280});
        overlay->AddComponent<Image>();
        overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    });
    run->TapAt(360, 640);
    run->TapAt(300, 640);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, DestroyingThePressedButtonBeforeTheReleaseIsHarmless) {
    int clicks = 0;
    Button* b = nullptr;
    Build([&](GameObject* canvas) {
        b = ButtonAt(canvas, "Gone", {360, 640}, {100, 100}, &clicks);
    });
    Input::QueuePointer({PointerEvent::Type::Down, {360, 640}});
    run->Frames(1);
    // The frame run after this lets the destruction finish before the release arrives. From here
    // on `b` must not be used.
    GameObject::Destroy(b->Owner());
    run->Frames(1);
    Input::QueuePointer({PointerEvent::Type::Up, {360, 640}});
    run->Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ARootWithAHigherSortingOrderIsOnTopWhateverTheSceneOrder) {
    int low = 0, high = 0;
    Build([&](GameObject* canvas) {
        canvas->GetComponent<Canvas>()->sortingOrder = 5;  // first root, yet above the next one
        ButtonAt(canvas, "High", {360, 640}, {200, 200}, &high);
        // Being the later root, Other would win by scene order; it keeps its default sorting
        // order, so the 5 set above decides.
        GameObject* other = canvas->GetScene()->CreateRoot("Other");
        other->AddComponent<Canvas>();
        ButtonAt(other, "Low", {360, 640}, {200, 200}, &low);
    });
    run->TapAt(360, 640);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

}  // namespace
