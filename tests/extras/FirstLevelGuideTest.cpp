// The first level's guide in the real level scene: a new player spells the first word by
// following the ring, by touch or keys, and steps through the photo, the coins and HELP; it is
// seen once, skippable at each step, and never shown to a player who has played.
#include "Scripts/ExtraTexts.h"
#include "Scripts/FirstLevelGuide.h"
#include "Scripts/PlayerFile.h"
#include "Scripts/PrefabComponents.h"
#include "engine/ui/RectTransform.h"
#include "tests/screens/LevelListFixture.h"

namespace screenstest {
namespace {

class FirstLevelGuideTest : public LevelListTest {
protected:
    void SetUp() override {
        LevelListTest::SetUp();
        PlayerFile::path.clear();
    }
    void OpenFirstLevel() {
        TapPlayable();
        run->Wait(1.0);
        if (run->Find("name=ReglasPanel")->ActiveSelf()) {
            ASSERT_TRUE(run->Tap("name=OkButton"));
            run->Wait(0.5);
        }
        run->Frames(2);
    }
    FirstLevelGuide* Guide() { return Controller()->GetComponent<FirstLevelGuide>(); }
    FirstLevelGuide::Step StepNow() { return Guide()->CurrentStep(); }
    bool Shown() { return run->Find("name=GuidePanel")->ActiveInHierarchy(); }
    // Taps where the ring is, as a player following it would.
    void TapRing() {
        engine::Vector2 c = engine::RectTransform::Of(Guide()->ring)->Screen().Center();
        run->TapAt(c.x, c.y);
        run->Frames(1);
    }
};

TEST_F(FirstLevelGuideTest, ANewPlayerSpellsTheFirstWordByTheRingThenMeetsThePhotoCoinsAndHelp) {
    StartInLevelScene(2);
    OpenFirstLevel();
    ASSERT_TRUE(Shown());
    ASSERT_EQ(StepNow(), FirstLevelGuide::Step::Tiles);
    EXPECT_FALSE(run->Find("name=GuideNextButton")->ActiveSelf()) << "the word is spelled on the tiles";
    for (int i = 0; i < 8 && StepNow() == FirstLevelGuide::Step::Tiles; ++i) TapRing();
    run->Wait(0.5);
    EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
    ASSERT_EQ(StepNow(), FirstLevelGuide::Step::Photo);
    EXPECT_EQ(TextOf("path=Canvas/GuidePanel/GuideBubble/guideText/Text"),
              ExtraTexts::m_guidePhoto[2]);
    // Enter goes on, as the button does.
    ASSERT_TRUE(run->Key("Return"));
    EXPECT_EQ(StepNow(), FirstLevelGuide::Step::Coins);
    ASSERT_TRUE(run->Tap("name=GuideNextButton"));
    EXPECT_EQ(StepNow(), FirstLevelGuide::Step::Help);
    ASSERT_TRUE(run->Tap("name=GuideNextButton"));
    EXPECT_EQ(StepNow(), FirstLevelGuide::Step::Done);
    EXPECT_FALSE(Shown());

    // Once per player.
    StartGame();
    WaitForList();
    OpenFirstLevel();
    EXPECT_FALSE(Shown());
}

TEST_F(FirstLevelGuideTest, EveryStepCanBeSkippedAndASkippedGuideStaysAway) {
    struct Case {
        const char* what;
        int nexts;     // steps gone through before skipping (after the word)
        bool backKey;  // the back key instead of SKIP
    };
    for (const Case& c :
         {Case{"at the tiles", -1, false}, Case{"at the tiles by the back key", -1, true},
          Case{"at the photo", 0, false}, Case{"at HELP by the back key", 2, true}}) {
        SCOPED_TRACE(c.what);
        run.reset();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        StartInLevelScene(0);
        OpenFirstLevel();
        ASSERT_TRUE(Shown());
        if (c.nexts >= 0) {
            for (int i = 0; i < 8 && StepNow() == FirstLevelGuide::Step::Tiles; ++i) TapRing();
            run->Wait(0.5);
            for (int i = 0; i < c.nexts; ++i) ASSERT_TRUE(run->Tap("name=GuideNextButton"));
        }
        if (c.backKey) {
            run->KeyBack();
        } else {
            ASSERT_TRUE(run->Tap("name=GuideSkipButton"));
        }
        run->Frames(1);
        EXPECT_EQ(StepNow(), FirstLevelGuide::Step::Done);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Scene(), 1) << "the back key skipped the guide, not the game";
        // A new start of the same player, back at the level with no word found when skipped
        // at once: still not shown.
        StartGame();
        WaitForList();
        OpenFirstLevel();
        EXPECT_FALSE(Shown());
    }
}

TEST_F(FirstLevelGuideTest, APlayerWithProgressInAnyLanguageNeverSeesIt) {
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[4] = 1; });
    OpenFirstLevel();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StepNow(), FirstLevelGuide::Step::Done);
}

}  // namespace
}  // namespace screenstest
