/*
 * Drives an Animation component through real frames and checks the poses, events and playing state
 * that result. Each test builds one or more clips, moves them into the component with AddClip,
 * starts one by name with Play, and then lets run advance the clock before looking at the panel,
 * its child window, the image colour or the canvas group. Clip paths are relative to the panel:
 * "Window" reaches the child and an empty path the panel itself. Nothing moves between calls to
 * run, so a check made straight after Play sees time zero.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

// A panel with a child "Window" (an image), and an Animation on the panel, run by the real frame
// loop at 1/60 s.
class AnimTest : public UiTest {
protected:
    // The pointers are filled inside the Build callback, so they are null until SetUp has run.
    void SetUp() override {
        Build([this](GameObject* canvas) {
            panel = canvas->AddChild("HintPanel");
            RectTransform::Of(panel)->Stretch();
            group = panel->AddComponent<CanvasGroup>();
            window = panel->AddChild("Window");
            image = window->AddComponent<Image>();
            anim = panel->AddComponent<Animation>();
        });
    }
    GameObject* panel = nullptr;
    GameObject* window = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimTest, CurvesGiveTheirValuesAtGivenTimes) {
    AnimationClip c("HintPanel_start");
    // The tracks cover different parts of the one-second clip on purpose. Scale ends at 0.5 s and
    // must hold its last value, while alpha begins at 0.5 s and must show its first value before
    // that.
    c.Scale("Window", {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}})
        .LocalPosition("Window", {{0, {0, 0, 0}}, {1, {2, 4, 0}}})
        .ColorOf("Window", {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 1)}})
        .Alpha("", {{0.5f, 0}, {1, 1}});
    anim->AddClip(std::move(c));
    ASSERT_TRUE(anim->Play("HintPanel_start"));
    EXPECT_EQ(window->LocalScale(), Vector3(0, 0, 1)) << "the first pose shows at once";

    struct Step {
        double wait;  // seconds from the previous step
        float scale, x, blue, alpha;
    };
    // Waits add up to 0.25, 0.5, 0.75 and 1.25 s. At 0.75 s, for example, x is 2 * 0.75 = 1.5 and
    // alpha is halfway from 0.5 s to 1 s, so 0.5. The last step runs past the end and expects the
    // final keys to stay.
    for (Step s : {Step{0.25, 0.5f, 0.5f, 0.25f, 0}, Step{0.25, 1, 1, 0.5f, 0},
                   Step{0.25, 1, 1.5f, 0.75f, 0.5f}, Step{0.5, 1, 2, 1, 1}}) {
        run->Wait(s.wait);
        EXPECT_NEAR(window->LocalScale().x, s.scale, 1e-4);
        EXPECT_NEAR(window->LocalPosition().x, s.x, 1e-4);
        EXPECT_NEAR(image->color.b, s.blue, 1e-4);
        EXPECT_NEAR(group->alpha, s.alpha, 1e-4) << "alpha goes to the CanvasGroup";
    }
    EXPECT_FALSE(anim->IsPlaying()) << "ended after its length";
}

TEST_F(AnimTest, EasingShapesTheSegmentAndKeepsItsEnds) {
    struct Case {
        Ease ease;
        float at25;
    };
    // At a quarter of the way InQuad gives 0.25 * 0.25 = 0.0625 and OutQuad 1 - 0.75 * 0.75 =
    // 0.4375. Step stays at 0 until the end.
    for (Case k : {Case{Ease::Linear, 0.25f}, Case{Ease::InQuad, 0.0625f},
                   Case{Ease::OutQuad, 0.4375f}, Case{Ease::Step, 0}}) {
        EXPECT_NEAR(Evaluate(k.ease, 0.25f), k.at25, 1e-5);
        EXPECT_NEAR(Evaluate(k.ease, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(k.ease, 1), 1, 1e-5);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    AnimationClip c("pop");
    // The ease sits on the later key and shapes the segment that leads to it. Halfway, InQuad
    // gives 0.25, so the scale is 1 + 2 * 0.25 = 1.5 instead of the linear 2.
    c.Scale("", {{0, {1, 1, 1}}, {1, {3, 3, 1}, Ease::InQuad}});
    anim->AddClip(std::move(c));
    anim->Play("pop");
    run->Wait(0.5);
    EXPECT_NEAR(panel->LocalScale().x, 1 + 2 * 0.25f, 1e-4);
}

TEST_F(AnimTest, EventsFireOnceWhenPassedAndTheEndEventCanHideThePanel) {
    // The events capture this list by reference, so it has to live as long as frames are run with
    // the clip playing.
    std::vector<std::string> fired;
    AnimationClip c("HintPanel_close");
    c.Alpha("", {{0, 1}, {0.3f, 0}})
        .AddEvent(0, [&] { fired.push_back("start"); })
        .AddEvent(0.1f, [&] { fired.push_back("middle"); })
        .AddEvent(0.3f, [&] {
            fired.push_back("end");
            panel->SetActive(false);
        });
    anim->AddClip(std::move(c));
    anim->Play("HintPanel_close");
    EXPECT_TRUE(fired.empty()) << "events fire on the clock, not on Play";
    run->Frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"start"});
    // The clock is now just past 0.1 s and well short of 0.3 s, so the middle event is due and the
    // end event is not.
    run->Wait(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "middle"}));
    // Runs far beyond the clip's 0.3 s, so an event that fired again would show up as an extra
    // entry.
    run->Wait(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimTest, MissingClipLogsAndChangesNothingStopFreezesAndInactiveObjectsWait) {
    AnimationClip c("slide");
    c.LocalPosition("Window", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
    anim->AddClip(std::move(c));
    anim->Play("slide");
    run->Wait(0.5);

    // Cleared so that the message found below can only come from the Play that follows.
    Log::Clear();
    EXPECT_FALSE(anim->Play("ReglasPanel_close"));
    EXPECT_TRUE(Log::Contains("ReglasPanel_close"));
    EXPECT_TRUE(anim->IsPlaying("slide")) << "a missing clip does not stop the one playing";

    panel->SetActive(false);
    run->Wait(0.25);
    EXPECT_NEAR(window->LocalPosition().x, 0.5f, 1e-4) << "does not advance while inactive";
    panel->SetActive(true);
    // The quarter second spent inactive is not made up: 0.5 s before it plus 0.25 s after it gives
    // x = 0.75.
    run->Wait(0.25);
    EXPECT_NEAR(window->LocalPosition().x, 0.75f, 1e-4);

    anim->Stop();
    run->Wait(0.5);
    EXPECT_NEAR(window->LocalPosition().x, 0.75f, 1e-4) << "stopped where it was";
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimTest, LoopingClipWrapsAndAnEventCanStartAnotherClip) {
    int laps = 0;
    AnimationClip pulse("ADSButton_start");
    pulse.loop = true;
    pulse.Scale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}}).AddEvent(0.5f, [&] { ++laps; });
    AnimationClip hide("ADSButton_hide");
    hide.Scale("", {{0, {1, 1, 1}}, {0.2f, {0, 0, 1}}});
    anim->AddClip(std::move(pulse));
    anim->AddClip(std::move(hide));
    anim->Play("ADSButton_start");
    // Two laps of 0.5 s and half of a third: the scale is 1 + 0.5 = 1.5. One frame moves it by
    // about 0.033, so the 0.02 tolerance still catches a whole frame gained or lost at a wrap.
    run->Wait(1.25);
    EXPECT_EQ(laps, 2);
    EXPECT_NEAR(panel->LocalScale().x, 1.5f, 0.02f);

    // Playing another clip replaces the one playing, from its start.
    anim->Play("ADSButton_hide");
    run->Wait(0.5);
    // The replaced clip's event at 0.5 s must not fire any more, although enough time has passed
    // for another lap.
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(panel->LocalScale(), Vector3(0, 0, 1));
}

TEST_F(AnimTest, DestroyingTheAnimatedObjectFromAnEventIsSafe) {
    AnimationClip c("gone");
    // The callback destroys the object that carries the Animation calling it, with half of the
    // clip still to play. The frames after that must cope with its absence.
    c.Scale("Window", {{0, {1, 1, 1}}, {0.2f, {0, 0, 1}}}).AddEvent(0.1f, [this] {
        GameObject::Destroy(panel);
    });
    anim->AddClip(std::move(c));
    anim->Play("gone");
    run->Wait(0.5);
    // Looked up by name, because the fixture's pointers may no longer point to live objects.
    EXPECT_EQ(run->Find("name=HintPanel"), nullptr);
}

}  // namespace
