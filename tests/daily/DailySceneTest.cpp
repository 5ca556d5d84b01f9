// The daily puzzle as a player meets it: the level list's DailyButton on a fixed date, the day's
// stage on the play screen spelled by taps on the fixed clock, the reward and the streak, the
// level's own progress untouched, the same stage for the same date, and its texts in every
// language.
#include <set>

#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/ExtraTexts.h"
#include "engine/ui/Image.h"
#include "tests/daily/DailyFixture.h"

namespace dailytest {
namespace {

constexpr Date kNewYearsEve{2026, 12, 31};
constexpr Date kNewYear{2027, 1, 1};

std::string In(const ExtraTexts::Texts& texts, int L, std::vector<std::string> args = {}) {
    return engine::Format(texts[size_t(L)], args);
}

TEST_F(DailyTest, TheDaysFourWordsPayOnceAndTheNextDayGoesOnWithTheStreak) {
    StartOn(kNewYearsEve);
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/Calendar/Page/dayText"), "31");
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyTitle"), "Daily puzzle");
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"), "+20 coins");

    OpenDaily();
    ASSERT_FALSE(ListOnScreen());
    ASSERT_EQ(Logic()->PlayingDaily(), Daily());
    EXPECT_EQ(Board()->textingame.size(), 4u);
    EXPECT_EQ(TextOf("name=levelindexText"), "Daily puzzle");
    EXPECT_EQ(TextOf("name=progresText"), "0 - 4");
    EXPECT_FALSE(IsOpen("HintButton"));
    EXPECT_FALSE(IsOpen("ReglasPanel"));  // the first level's rules are the first level's
    auto* rows = Controller()->GetComponent<AnswerTextPrefPanel>();
    EXPECT_EQ(rows->TextList.size(), 4u);
    EXPECT_TRUE(rows->FotoLevImage && rows->FotoLevImage->sprite);

    // Words found pay nothing on their own: the day pays at its end.
    SpellDay({2, 0, 3});
    EXPECT_EQ(FileCoins(), 210);
    EXPECT_FALSE(IsOpen("DailyPanel"));
    SpellDay({1});
    EXPECT_TRUE(IsOpen("DailyPanel"));
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Title"), "Daily puzzle solved!");
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"), "+20 coins\n\nDays in a row: 1");
    EXPECT_EQ(TextOf("name=coinsText"), "230");
    EXPECT_EQ(FileCoins(), 230);
    EXPECT_EQ(LastPaid(), "2026-12-31");
    // The open level of the record is as it was.
    SaveValue saved = Saved();
    EXPECT_EQ(saved.indexSolvedWords[0].Count(), 0);
    EXPECT_EQ(saved.etap[0], 0);
    EXPECT_EQ(saved.progress_ended_levels[0], 0);

    CloseDialog();
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
              "Days in a row: 1  ·  Come back tomorrow");
    EXPECT_TRUE(IsOpen("DoneMark"));

    // Today again: the dialog says so, and nothing is paid.
    OpenDaily();
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"),
              "Days in a row: 1\n\nCome back tomorrow");
    CloseDialog();
    EXPECT_EQ(FileCoins(), 230);

    // The first level plays as before, with its own rules and its own pay.
    TapPlayable();
    run->Wait(0.5);
    EXPECT_EQ(Logic()->PlayingDaily(), nullptr);
    EXPECT_EQ(TextOf("name=levelindexText"), "level 1");
    EXPECT_EQ(Board()->textingame.size(), 20u);
    EXPECT_TRUE(IsOpen("HintButton"));
    EXPECT_TRUE(IsOpen("ReglasPanel"));
    ASSERT_TRUE(run->Tap("path=Canvas/ReglasPanel/Window/OkButton"));
    run->Wait(0.5);
    if (IsOpen("GuideSkipButton")) ASSERT_TRUE(run->Tap("name=GuideSkipButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("name=BackButton"));
    run->Wait(0.5);
    EXPECT_EQ(FileCoins(), 230);

    Restart(kNewYear);
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
              "Days in a row: 1  ·  +25 coins");
    OpenDaily();
    SpellDay({0, 1, 2, 3});
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"), "+25 coins\n\nDays in a row: 2");
    EXPECT_EQ(FileCoins(), 255);

    // The clock set back by hand: the day before is paid already.
    Restart(kNewYearsEve);
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
              "Days in a row: 2  ·  Come back tomorrow");
    OpenDaily();
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(FileCoins(), 255);
}

TEST_F(DailyTest, ADateShowsTheSameStageToEveryoneAndTheNextDateAnother) {
    auto wordsOn = [&](Date date, int language) {
        StartOn(date, language);
        OpenDaily();
        std::vector<engine::String16> words = Board()->textingame;
        return words;
    };
    const auto eve = wordsOn(kNewYearsEve, 0);
    ASSERT_EQ(eve.size(), 4u);
    EXPECT_EQ(wordsOn(kNewYearsEve, 0), eve);  // another start, another player's folder alike
    const auto newYear = wordsOn(kNewYear, 0);
    ASSERT_EQ(newYear.size(), 4u);
    EXPECT_NE(newYear, eve);
    // In each language the day's four words are four different words.
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(L);
        const auto words = wordsOn(kNewYearsEve, L);
        ASSERT_EQ(words.size(), 4u);
        std::set<engine::String16> distinct;
        for (const auto& w : words) distinct.insert(engine::ToUpper(w));
        EXPECT_EQ(distinct.size(), 4u);
    }
}

TEST_F(DailyTest, WordsFoundTodayAreThereAfterARestartAndGoneTheNextDay) {
    StartOn(kNewYearsEve);
    OpenDaily();
    SpellDay({3, 1});
    ASSERT_TRUE(run->Tap("name=BackButton"));
    run->Wait(0.5);
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(FileCoins(), 210);

    Restart(kNewYearsEve);
    OpenDaily();
    EXPECT_EQ(TextOf("name=progresText"), "2 - 4");
    int solvedRows = 0;
    for (engine::GameObject* row : Controller()->GetComponent<AnswerTextPrefPanel>()->TextList) {
        if (row->GetComponentInChildren<AnswerTextPrefComponent>(true)->answeryes) ++solvedRows;
    }
    EXPECT_EQ(solvedRows, 2);
    SpellDay({0, 2});
    EXPECT_EQ(FileCoins(), 230);

    Restart(kNewYear);
    OpenDaily();
    EXPECT_EQ(TextOf("name=progresText"), "0 - 4");
}

TEST_F(DailyTest, PastMidnightTheCardOffersTheNewDayAndAPuzzleBegunTheDayBeforePaysThatDay) {
    StartOn(kNewYearsEve);
    OpenDaily();
    SpellDay({0, 1, 2});
    // The clock passes midnight while the player is on the last word.
    engine::Application::SetToday(kNewYear);
    SpellDay({3});
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"), "+20 coins\n\nDays in a row: 1");
    EXPECT_EQ(LastPaid(), "2026-12-31");
    CloseDialog();
    // The new day is still to be played, and goes on with the streak.
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
              "Days in a row: 1  ·  +25 coins");
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/Calendar/Page/dayText"), "1");
    engine::Application::SetToday(Date{2027, 1, 3});
    run->Frames(2);
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"), "+20 coins");
    EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/Calendar/Page/dayText"), "3");
}

TEST_F(DailyTest, TheDailyTextsAreInEveryLanguage) {
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(Translation::language[size_t(L)]);
        StartOn(kNewYearsEve, L);
        EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyTitle"),
                  In(ExtraTexts::m_daily, L));
        EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
                  In(ExtraTexts::m_plusCoins, L, {"20"}));
        OpenDaily();
        EXPECT_EQ(TextOf("name=levelindexText"), In(ExtraTexts::m_daily, L));
        SpellDay({0, 1, 2, 3});
        EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Title"), In(ExtraTexts::m_dailySolved, L));
        EXPECT_EQ(
            TextOf("path=Canvas/DailyPanel/Window/Body"),
            In(ExtraTexts::m_plusCoins, L, {"20"}) + "\n\n" + In(ExtraTexts::m_inARow, L, {"1"}));
        CloseDialog();
        EXPECT_EQ(TextOf("path=Canvas/LevelPanelCanvas/DailyButton/dailyInfo"),
                  In(ExtraTexts::m_inARow, L, {"1"}) + "  ·  " + In(ExtraTexts::m_comeBack, L));
    }
}

}  // namespace
}  // namespace dailytest
