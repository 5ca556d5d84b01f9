// The settings screen and the statistics dialog in the real level scene, driven by taps: what
// they show in each language, what they change, and statistics that stay right across a game
// stopped between the save and its own file.
#include <cstdio>
#include <fstream>

#include "Scripts/ExtraTexts.h"
#include "Scripts/HighContrastTiles.h"
#include "Scripts/PlayerFile.h"
#include "Scripts/PlayerSettings.h"
#include "Scripts/PlayerStats.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Sound/SoundButtonLogic.h"
#include "Scripts/Translation.h"
#include "engine/ui/Image.h"
#include "tests/screens/LevelListFixture.h"

namespace screenstest {
namespace {

class ExtrasSceneTest : public LevelListTest {
protected:
    void SetUp() override {
        LevelListTest::SetUp();
        PlayerFile::path.clear();
        HighContrastTiles::on = false;
    }
    void OpenFirstLevel() {
        TapPlayable();
        run->Wait(1.0);
        if (run->Find("name=ReglasPanel")->ActiveSelf()) {
            ASSERT_TRUE(run->Tap("text=OK"));
            run->Wait(0.5);
        }
    }
    std::string Stat(const char* row, const char* column) {
        return TextOf(std::string("path=Canvas/LevelPanelCanvas/StatsPanel/Window/") + row + "/" +
                      column + "/Text");
    }
    PlayerStats Stored() {
        PlayerFile::path = (dataDir / "player.json").string();
        PlayerStats s = PlayerStats::Load();
        PlayerFile::path.clear();
        return s;
    }
};

TEST_F(ExtrasSceneTest, TheStatisticsCountWordsAndHintsAndShowThemInTheDialog) {
    StartInLevelScene(0, [](SaveValue& s) { s.coins = 1000; });
    OpenFirstLevel();
    SpellWord(0);
    run->Wait(2.0);
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("name=SquareHint"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("name=ShuffleHint"));
    run->Wait(1.0);
    ASSERT_TRUE(run->Tap("name=BackButton"));
    run->Wait(0.5);

    ASSERT_TRUE(run->Tap("name=StatsButton"));
    run->Wait(0.5);
    EXPECT_EQ(Stat("Language0", "wordsText"), "1");
    EXPECT_EQ(Stat("Language7", "wordsText"), "1");
    EXPECT_EQ(Stat("Language7", "levelsText"), "0");
    EXPECT_EQ(Stat("Count0", "countText"), "1") << "letter hints";
    EXPECT_EQ(Stat("Count1", "countText"), "0") << "word hints";
    EXPECT_EQ(Stat("Count2", "countText"), "1") << "shuffles";
    EXPECT_EQ(Stat("Count3", "countText"), "3") << "coins earned";
    EXPECT_EQ(Stat("Count4", "countText"), "60") << "coins spent";
    EXPECT_EQ(Stat("Count4", "countName"), "Coins spent");
    // The back key closes the dialog before it would leave the game.
    run->KeyBack();
    run->Wait(0.5);
    EXPECT_FALSE(run->Find("name=StatsPanel")->ActiveSelf());
    EXPECT_EQ(Scene(), 1);
}

TEST_F(ExtrasSceneTest, AWordTheGameDidNotCountBeforeItStoppedIsCountedOnceAtTheNextStart) {
    StartInLevelScene(0);
    OpenFirstLevel();
    SpellWord(0);
    run->Wait(2.0);
    ASSERT_EQ(Stored().languages[0].wordsFound, 1);
    // Stopped right after the save took the next word and its coins: the player's file has not
    // seen it.
    run.reset();
    WriteSave([](SaveValue& s) {
        s.indexSolvedWords[0].Add(1);
        s.dopsmall[0].Set(1, -1);
        s.coins += 3;
    });
    for (int start = 0; start < 2; ++start) {
        StartGame();
        WaitForList();
        PlayerStats s = Stored();
        EXPECT_EQ(s.languages[0].wordsFound, 2) << "start " << start;
        EXPECT_EQ(s.coinsEarned, 6) << "start " << start;
    }
}

TEST_F(ExtrasSceneTest, TheSettingsScreenSwitchesTheSavedSoundAndTheTilesLook) {
    StartInLevelScene(0);
    ASSERT_TRUE(run->Tap("name=SettingsButton"));
    run->Wait(0.5);
    const std::string rows = "path=Canvas/LevelPanelCanvas/SettingsPanel/Page/";
    EXPECT_EQ(TextOf(rows + "SoundRow/Value/Text"), "ON");
    EXPECT_EQ(TextOf(rows + "LanguageRow/Value/Text"), "English");
    EXPECT_EQ(TextOf(rows + "ContrastRow/Value/Text"), "OFF");
    EXPECT_FALSE(run->Find("name=ResetRow")->ActiveSelf()) << "offered by the strip's rule only";

    ASSERT_TRUE(run->Tap(rows + "SoundRow/Value"));
    EXPECT_FALSE(Saved().sound);
    EXPECT_FALSE(SoundMain::soundStatus);
    EXPECT_EQ(TextOf(rows + "SoundRow/Value/Text"), "OFF");
    // The play screen's switch shows the same and flips from there.
    auto* button = run->Find("name=SoundButton")->GetComponent<SoundButtonLogic>();
    EXPECT_FALSE(button->active);

    ASSERT_TRUE(run->Tap(rows + "ContrastRow/Value"));
    EXPECT_EQ(TextOf(rows + "ContrastRow/Value/Text"), "ON");
    ASSERT_TRUE(run->Tap(rows + "CloseButton"));
    run->Wait(0.5);
    EXPECT_FALSE(run->Find("name=SettingsPanel")->ActiveSelf());

    // Kept across a restart, in the player's own file: the save holds no such field.
    StartGame();
    WaitForList();
    EXPECT_TRUE(HighContrastTiles::on);
    OpenFirstLevel();
    run->Frames(2);
    auto* tile = Board()->ListGame.front()->GetComponent<PrefabComponents>();
    EXPECT_EQ(tile->textBut->color, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(Saved().sound);

    // The language row leaves for the language screen as the strip's button does.
    ASSERT_TRUE(run->Tap("name=BackButton"));
    ASSERT_TRUE(run->Tap("name=SettingsButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap(rows + "LanguageRow/Value"));
    run->Frames(3);
    EXPECT_EQ(Scene(), 0);
}

TEST_F(ExtrasSceneTest, TheScreensSpeakThePlayersLanguage) {
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(Translation::language[size_t(L)]);
        StartInLevelScene(L);
        ASSERT_TRUE(run->Tap("name=SettingsButton"));
        run->Wait(0.5);
        EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/SettingsPanel/Page/PanelText/Text"),
                  ExtraTexts::m_settings[size_t(L)]);
        ASSERT_TRUE(run->Tap("path=Canvas/LevelPanelCanvas/SettingsPanel/Page/StatsRow/Value"));
        run->Wait(0.5);
        EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/StatsPanel/Window/PanelText/Text"),
                  ExtraTexts::m_stats[size_t(L)]);
        EXPECT_EQ(Stat("Count0", "countName"), ExtraTexts::m_letterHints[size_t(L)]);
        EXPECT_EQ(Stat("Language5", "languageText"), "Deutsch");
    }
}

}  // namespace
}  // namespace screenstest
