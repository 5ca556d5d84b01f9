// The language screen and the ways between the scenes: the first start, choosing a language, a
// restart with a stored language, "change language" and the back key.
#include "Scenes/ChooseScene.h"
#include "Scripts/ApplicationExitAndroid.h"
#include "Scripts/LanguageButton.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using engine::GameObject;

// Drives the game through taps, the back key and restarts, then checks the scene number, the
// language in use and the save on disk. Scene 0 is the language screen and scene 1 the level list;
// a stored language of -1 means none is chosen and leads to scene 0. Tests that need a particular
// record start the game, edit the save it wrote, and start again so that it is read.
// LanguageButtons returns an empty list when the panel is absent, so a count of seven also proves
// that the language screen is up.
std::vector<GameObject*> LanguageButtons(engine::GameRunner& run) {
    GameObject* panel = run.Find("name=LanguagePanel");
    return panel ? panel->Children() : std::vector<GameObject*>{};
}

TEST_F(ScreensTest, FirstStartWritesTheNewSaveBeforeAnyTapAndShowsSevenLanguages) {
    StartGame();
    ASSERT_TRUE(fs::exists(dataDir / "save.atgame"));
    SaveValue s = Saved();
    EXPECT_EQ(s.lanindex, -1);
    EXPECT_EQ(s.coins, 210);
    EXPECT_TRUE(s.sound);
    EXPECT_FALSE(s.rate);
    EXPECT_EQ(Scene(), 0);

    std::vector<GameObject*> buttons = LanguageButtons(*run);
    // Fatal on failure, because the loop below indexes the buttons.
    ASSERT_EQ(buttons.size(), 7u);
    auto* screen = run->Find("name=LanguagePanel")->GetComponent<LanguageButton>();
    // An empty colour list would make the remainder in the loop a division by zero.
    ASSERT_FALSE(screen->col.empty());
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i]->GetComponentInChildren<engine::Text>()->text,
                  Translation::language[i]);
        // The colours come round again in turn.
        engine::Color want = screen->col[i % screen->col.size()];
        engine::Color got = buttons[i]->GetComponentInChildren<engine::Image>()->color;
        // Alpha is left out of the comparison; only red, green and blue have to match.
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "button " << i;
    }
}

TEST_F(ScreensTest, TappingDeutschStoresItAndOpensTheLevelSceneInGerman) {
    StartGame();
    ASSERT_TRUE(run->Tap("text=Deutsch"));
    run->Frames(2);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Saved().lanindex, 5);
    EXPECT_EQ(Translation::languageindex, 5);
    EXPECT_EQ(TextOf("name=chooseLevel"), "Ebene wählen");
    WaitForList();
    EXPECT_EQ(LevelButton(0)->levelText->text, "Ebene 1");
    // Index 9 checks the step to two digits as well as the offset of one.
    EXPECT_EQ(LevelButton(9)->levelText->text, "Ebene 10");
}

TEST_F(ScreensTest, ARestartWithAStoredLanguageGoesStraightToTheLevelScene) {
    struct Case {
        int language;
        const char* title;
        const char* firstLevel;
    };
    // The cases cover accented Latin letters and Cyrillic, each with its own word for a level.
    for (Case c : {Case{5, "Ebene wählen", "Ebene 1"}, Case{3, "eligir el nivel", "nivel 1"},
                   Case{2, "выбери уровень", "уровень 1"}}) {
        SCOPED_TRACE(c.language);
        StartGame();
        WriteSave([&](SaveValue& s) { s.lanindex = c.language; });
        StartGame();
        EXPECT_EQ(Scene(), 1);
        EXPECT_EQ(Translation::languageindex, c.language);
        EXPECT_EQ(TextOf("name=chooseLevel"), c.title);
        WaitForList();
        EXPECT_EQ(LevelButton(0)->levelText->text, c.firstLevel);
    }
}

TEST_F(ScreensTest, AStoredLanguageOutsideTheSevenIsTakenAsNoneChosen) {
    // A damaged file must not open the level scene in a language that has no texts or words.
    for (int stored : {7, 9, -2}) {
        SCOPED_TRACE(stored);
        StartGame();
        WriteSave([&](SaveValue& s) {
            s.lanindex = stored;
            // A value a new save would not have, since that starts with 210 coins; finding 321
            // later shows that only the language was rejected and the rest of the record was kept.
            s.coins = 321;
        });
        StartGame();
        EXPECT_EQ(Scene(), 0);
        EXPECT_EQ(Translation::languageindex, -1);
        EXPECT_EQ(LanguageButtons(*run).size(), 7u);
        ASSERT_TRUE(run->Tap("text=Português"));
        run->Frames(2);
        EXPECT_EQ(Scene(), 1);
        EXPECT_EQ(Saved().lanindex, 4);
        EXPECT_EQ(Saved().coins, 321);
        EXPECT_EQ(TextOf("name=chooseLevel"), "escolher o nível");
    }
}

TEST_F(ScreensTest, ChangingTheLanguageKeepsEveryLanguagesProgressAndTheCoins) {
    StartGame();
    WriteSave([](SaveValue& s) {
        s.lanindex = 1;
        s.coins = 999;
        // One count per language, so a switch that cleared or mixed up another language's entry
        // would show in the comparison of the whole list.
        s.progress_ended_levels = {2, 4, 0, 1, 0, 3, 0};
        s.etap[1] = 8;
        s.indexSolvedWords[1].Add(0);
        s.indexSolvedWords[1].Add(5);
    });
    // Read before the restart, so the comparison covers both the loading of the save and the
    // change of language.
    SaveValue before = Saved();
    StartGame();
    ASSERT_EQ(Scene(), 1);
    WaitForList();
    // "change language" shows the name of the language in use.
    ASSERT_TRUE(run->Tap("text=Français"));
    run->Frames(2);
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(Translation::languageindex, -1);
    EXPECT_EQ(LanguageButtons(*run).size(), 7u);

    SaveValue after = Saved();
    // The choice is cleared on disk too, not just in memory, so a restart at this point would ask
    // for the language again.
    EXPECT_EQ(after.lanindex, -1);
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.progress_ended_levels, before.progress_ended_levels);
    EXPECT_EQ(after.etap, before.etap);
    // Words 0 and 5 were added above, hence two.
    EXPECT_EQ(after.indexSolvedWords[1].Count(), 2);

    ASSERT_TRUE(run->Tap("text=Italiano"));
    run->Frames(2);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(TextOf("name=chooseLevel"), "scegliere il livello");
    // Checked again after Italian is chosen, because that choice writes the save once more.
    EXPECT_EQ(Saved().progress_ended_levels, before.progress_ended_levels);
}

TEST_F(ScreensTest, TheBackKeyQuitsFromTheLevelSceneAndGoesOneSceneBackFromALaterOne) {
    StartGame();
    ASSERT_TRUE(run->Tap("text=English"));
    run->Frames(2);
    ASSERT_EQ(Scene(), 1);
    EXPECT_FALSE(run->QuitRequested());
    run->KeyBack();
    EXPECT_TRUE(run->QuitRequested());
    // Clears the request just seen, so that the last check of this test can tell whether the
    // second back key raised a new one.
    engine::Application::ResetQuit();

    // A later scene (the game has none yet) goes back to the level scene.
    run->Register(2, "Later", [](engine::Scene& scene) {
        // The scene holds nothing but the back-key component, so what happens there comes from
        // that component alone.
        scene.CreateRoot("Later")->AddComponent<ApplicationExitAndroid>();
    });
    engine::SceneManager::LoadScene(2);
    run->Frames(2);
    ASSERT_EQ(Scene(), 2);
    run->KeyBack();
    // The key only has to ask for the scene change; a frame is run before the new scene is
    // expected.
    run->Frames(1);
    EXPECT_EQ(Scene(), 1);
    EXPECT_FALSE(run->QuitRequested());
}

TEST_F(ScreensTest, TheBackKeyOnTheLanguageScreenQuitsForThereIsNothingBelowIt) {
    StartGame();
    ASSERT_EQ(Scene(), 0);
    run->KeyBack();
    EXPECT_TRUE(run->QuitRequested());
    EXPECT_EQ(Scene(), 0);
    // Application is reached through static calls rather than through this run, so the request is
    // cleared before the test ends.
    engine::Application::ResetQuit();
}

}  // namespace
}  // namespace screenstest
