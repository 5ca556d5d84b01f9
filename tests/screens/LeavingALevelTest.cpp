// Leaving a level empties the board: the next level, or the same one after a reset, is read onto
// an empty word list, with only its own tiles and rows.
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/PrefabComponents.h"
#include "tests/screens/LevelListFixture.h"

namespace screenstest {
namespace {

class LeavingALevelTest : public LevelListTest {
protected:
    int ActiveTiles() {
        int n = 0;
        for (engine::GameObject* tile : Board()->trText->Children()) n += tile->ActiveSelf();
        return n;
    }
    size_t Rows() { return Controller()->GetComponent<AnswerTextPrefPanel>()->TextList.size(); }
    void CloseRulesIfOpen() {
        if (run->Find("name=ReglasPanel")->ActiveSelf()) {
            ASSERT_TRUE(run->Tap("text=OK"));
            run->Wait(0.5);
        }
    }
};

TEST_F(LeavingALevelTest, AfterTheBackButtonAndAResetTheFirstLevelHoldsOnlyItsOwnWords) {
    struct Case {
        const char* what;
        int completed;  // the reset is offered at exactly this many completed levels
    };
    for (const Case& c : {Case{"the same level again", 0}, Case{"from the second level", 1}}) {
        SCOPED_TRACE(c.what);
        run.reset();  // a new player each time
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        UseSettings("{\"indexLevel\": " + std::to_string(c.completed) + "}");
        StartInLevelScene(0, [&](SaveValue& s) {
            s.rate = true;
            s.progress_ended_levels[0] = c.completed;
        });
        TapPlayable();
        run->Wait(1.0);
        CloseRulesIfOpen();
        SpellWord(0);
        run->Wait(2.0);
        ASSERT_EQ(TextOf("name=progresText"), "1 - 20");
        // A tile picked for the next word, then back to the list.
        SpellWord(1);
        ASSERT_TRUE(run->Tap("name=BackButton"));
        EXPECT_TRUE(ListOnScreen());
        EXPECT_EQ(ActiveTiles(), 0) << "the board is empty once the level is left";
        EXPECT_TRUE(Board()->textingame.empty());
        EXPECT_EQ(Rows(), 0u);

        ASSERT_TRUE(run->Tap("name=ResetButton"));
        run->Wait(0.5);
        ASSERT_TRUE(run->Tap("path=Canvas/LevelPanelCanvas/ResetProgressPanel/Window/OkButton"));
        run->Wait(0.5);
        ASSERT_TRUE(Tappable(0));
        TapPlayable();
        run->Wait(1.0);
        EXPECT_EQ(TextOf("name=levelindexText"), "level 1");
        EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
        EXPECT_EQ(TextOf("name=fildWords"), "");
        EXPECT_EQ(Board()->textingame.size(), 20u);
        EXPECT_EQ(Rows(), 4u);
        EXPECT_EQ(ActiveTiles(), 20);
        EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
        for (engine::GameObject* tile : Board()->ListGame) {
            auto* rec = tile->GetComponent<PrefabComponents>();
            ASSERT_NE(rec, nullptr);
            EXPECT_FALSE(rec->solved || rec->click);
        }
        // And the level plays: its first word is found on the fresh board.
        CloseRulesIfOpen();
        SpellWord(0);
        run->Wait(2.0);
        EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
    }
}

TEST_F(LeavingALevelTest, BackAndInAgainRebuildsTheLevelFromTheSaveWithTwentyTiles) {
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 1; });
    TapPlayable();
    run->Wait(1.0);
    SpellWord(0);
    run->Wait(2.0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(run->Tap("name=BackButton"));
        run->Frames(1);
        TapPlayable();
        run->Wait(1.0);
        EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
        EXPECT_EQ(ActiveTiles(), 20);
        EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
        EXPECT_EQ(Rows(), 4u);
        for (engine::GameObject* tile : Board()->ListGame) {
            if (!tile->ActiveSelf()) continue;
            EXPECT_NE(tile->GetComponent<PrefabComponents>()->index, 0) << "a found word's tile";
        }
    }
}

}  // namespace
}  // namespace screenstest
