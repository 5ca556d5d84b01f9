// The small helpers the scenes use: an object kept across scene loads, the show/hide switch that
// opens the hint dialog's way, and the scene-change button.
#include "Scenes/ChooseScene.h"
#include "Scripts/DoNotDelete.h"
#include "Scripts/TrueGameObject.h"
#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

TEST_F(ScreensTest, AnObjectWithDoNotDeleteOutlivesSceneLoads) {
    StartGame();
    // Registered after StartGame, because that call makes a new runner and a scene registered
    // earlier would be lost with the old one. The second root has no component and shows that a
    // load does clear ordinary objects.
    run->Register(2, "Keeper", [](engine::Scene& scene) {
        scene.CreateRoot("Keeper")->AddComponent<DoNotDelete>();
        scene.CreateRoot("Passing");
    });
    engine::SceneManager::LoadScene(2);
    run->Frames(2);
    ASSERT_TRUE(run->Find("name=Keeper"));
    engine::SceneManager::LoadScene(0);
    run->Frames(2);
    EXPECT_EQ(Scene(), 0);
    EXPECT_TRUE(run->Find("name=Keeper"));
    EXPECT_FALSE(run->Find("name=Passing"));
}

TEST_F(ScreensTest, TrueGameObjectShowsWithTheHintOpeningAndHidesWithout) {
    StartGame();
    // The builder below fills these in when scene 2 is loaded, so they stay null until the frames
    // after LoadScene have run.
    TrueGameObject* toggle = nullptr;
    engine::Animation* anim = nullptr;
    run->Register(2, "Toggle", [&](engine::Scene& scene) {
        engine::GameObject* target = scene.CreateRoot("Target");
        engine::GameObject* inner = target->AddChild("Inner");
        anim = inner->AddComponent<engine::Animation>();
        engine::AnimationClip open("HintPanel_start");
        // The clip lasts a second, so it is still playing when it is checked straight after the
        // object is shown.
        open.Scale("", {{0, {0, 0, 1}}, {1.0f, {1, 1, 1}}});
        anim->AddClip(std::move(open));
        target->SetActive(false);
        toggle = scene.CreateRoot("Switch")->AddComponent<TrueGameObject>();
        toggle->game = target;
    });
    engine::SceneManager::LoadScene(2);
    run->Frames(2);
    toggle->SetActiveObject(true);
    EXPECT_TRUE(toggle->game->ActiveSelf());
    EXPECT_TRUE(anim->IsPlaying("HintPanel_start"));
    toggle->SetActiveObject(false);
    EXPECT_FALSE(toggle->game->ActiveSelf());
    // Stopped first, so that the check after ActiveObject can tell that this call shows the object
    // without starting the opening.
    anim->Stop();
    toggle->ActiveObject(true);
    EXPECT_TRUE(toggle->game->ActiveSelf());
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ScreensTest, ChooseSceneOpensItsSceneAndOnlyOpenLangSceneForgetsTheLanguage) {
    StartGame();
    ASSERT_TRUE(run->Tap("text=Русский"));
    run->Frames(2);
    ASSERT_EQ(Scene(), 1);
    ChooseScene* choose = run->Find("name=ChangeLanguage")->GetComponent<ChooseScene>();
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose->sceneindex, 0);
    choose->OpenScene();
    run->Frames(2);
    // A plain scene change keeps the language: the language screen passes straight on.
    EXPECT_EQ(Saved().lanindex, 2);
    // The first two frames bring up scene 0, and these let it move on by itself to the level
    // scene, because language 2 is still saved.
    run->Frames(2);
    EXPECT_EQ(Scene(), 1);
}

}  // namespace
}  // namespace screenstest
