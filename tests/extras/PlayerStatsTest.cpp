// The statistics worked out from the save: each kind of change counted once, however often the
// save is looked at, and whatever a stopped game had not counted yet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/PlayerStats.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"

namespace {

struct Step {
    const char* what;
    std::function<void(SaveValue&)> change;
};

struct Want {
    int64_t words, levels, letters, wordHints, earned, spent;
};

void Expect(const PlayerStats& s, Want w, const std::string& at) {
    const auto& en = s.languages[0];
    EXPECT_EQ(en.wordsFound, w.words) << at;
    EXPECT_EQ(en.levelsCompleted, w.levels) << at;
    EXPECT_EQ(en.letterHints, w.letters) << at;
    EXPECT_EQ(en.wordHints, w.wordHints) << at;
    EXPECT_EQ(s.coinsEarned, w.earned) << at;
    EXPECT_EQ(s.coinsSpent, w.spent) << at;
}

// The writes the game makes, in the order it makes them, as changes of the record.
void FindWord(SaveValue& s, int w) {
    s.indexSolvedWords[0].Add(w);
    s.dopsmall[0].Set(w, -1);
    s.coins += 3;
}

}  // namespace

TEST(PlayerStatsTest, EachChangeOfTheSaveIsCountedOnceAsItsKind) {
    SaveValue save;
    save.lanindex = 0;
    PlayerStats stats;
    stats.Look(SavesValuesData(save));

    const std::vector<std::pair<Step, Want>> steps = {
        {{"a word found", [](SaveValue& s) { FindWord(s, 0); }}, {1, 0, 0, 0, 3, 0}},
        {{"a letter bought",
          [](SaveValue& s) {
              s.dopsmall[0].Set(1, 1);
              s.smallhint[0].Add(1);
              s.coins -= 60;
          }},
         {1, 0, 1, 0, 3, 60}},
        {{"a second letter of the same word",
          [](SaveValue& s) {
              s.dopsmall[0].Set(1, 2);
              s.coins -= 60;
          }},
         {1, 0, 2, 0, 3, 120}},
        // The hinted word solved: its letters entry turns to -1, which takes no hint back.
        {{"the hinted word found", [](SaveValue& s) { FindWord(s, 1); }}, {2, 0, 2, 0, 6, 120}},
        {{"a word given away",
          [](SaveValue& s) {
              s.bighint[0].Add(2);
              s.coins -= 180;
          }},
         {2, 0, 2, 1, 6, 300}},
        {{"the given word solved", [](SaveValue& s) { FindWord(s, 2); }}, {3, 0, 2, 1, 9, 300}},
        {{"a coin pack", [](SaveValue& s) { s.coins += 300; }}, {3, 0, 2, 1, 309, 300}},
        // The level's other 17 words and its end in one go, as after a game stopped for long.
        {{"the level completed",
          [](SaveValue& s) {
              s.coins += 17 * 3;
              s.progress_ended_levels[0] = 1;
              s.indexSolvedWords[0].Clear();
              s.bighint[0].Clear();
              s.smallhint[0].Clear();
              s.dopsmall[0].Clear();
              SaveValue::FillDopsmall(s.dopsmall[0]);
          }},
         {20, 1, 2, 1, 360, 300}},
        {{"a word of the next level", [](SaveValue& s) { FindWord(s, 5); }},
         {21, 1, 2, 1, 363, 300}},
        // A reset keeps the history and counts on from the fresh level.
        {{"the progress reset",
          [](SaveValue& s) {
              s.progress_ended_levels[0] = 0;
              s.indexSolvedWords[0].Clear();
              s.dopsmall[0].Clear();
              SaveValue::FillDopsmall(s.dopsmall[0]);
          }},
         {21, 1, 2, 1, 363, 300}},
        {{"the first word again", [](SaveValue& s) { FindWord(s, 0); }}, {22, 1, 2, 1, 366, 300}},
    };
    for (const auto& [step, want] : steps) {
        step.change(save);
        EXPECT_TRUE(stats.Look(SavesValuesData(save))) << step.what;
        Expect(stats, want, step.what);
        // Looking again (the game restarted, a second write in the frame): nothing more.
        EXPECT_FALSE(stats.Look(SavesValuesData(save))) << step.what;
        // Written and read back: the same figures and the same memory of the save.
        stats = PlayerStats::FromJson(stats.ToJson());
        EXPECT_FALSE(stats.Look(SavesValuesData(save))) << step.what;
        Expect(stats, want, std::string(step.what) + " (read back)");
    }
}

TEST(PlayerStatsTest, TheFirstLookTakesWhatTheSaveAlreadyHolds) {
    SaveValue save;
    save.progress_ended_levels = {3, 0, 1, 0, 0, 0, 0};
    save.indexSolvedWords[0].Add(4);
    save.indexSolvedWords[0].Add(7);
    save.coins = 999;
    PlayerStats stats;
    EXPECT_TRUE(stats.Look(SavesValuesData(save)));
    EXPECT_EQ(stats.languages[0].wordsFound, 62);
    EXPECT_EQ(stats.languages[0].levelsCompleted, 3);
    EXPECT_EQ(stats.languages[2].wordsFound, 20);
    EXPECT_EQ(stats.LevelsCompleted(), 4);
    // The balance is no income: coins count from here.
    EXPECT_EQ(stats.coinsEarned, 0);
    EXPECT_EQ(stats.coinsSpent, 0);
}

TEST(PlayerStatsTest, ADamagedSectionReadsAsNoStatistics) {
    for (const char* text : {"null", "[]", R"({"languages": 5, "coinsEarned": "many"})",
                             R"({"languages": [{"wordsFound": -4, "seen": []}]})"}) {
        PlayerStats s = PlayerStats::FromJson(nlohmann::json::parse(text));
        EXPECT_EQ(s.WordsFound(), 0) << text;
        EXPECT_EQ(s.coinsEarned, 0) << text;
        EXPECT_FALSE(s.seen) << text;
    }
}
