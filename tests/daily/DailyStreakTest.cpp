// The claim rules of the daily puzzle over real files (the save and the player's file in a fresh
// folder): which dates pay, how much, and what the streak says, with the clock set back and
// forward by hand; and the calendar arithmetic under them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "Scripts/DailyPuzzle.h"
#include "Scripts/DailyStreak.h"
#include "Scripts/PlayerFile.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Date = DailyStreak::LocalDate;
using Claim = DailyStreak::Claim;

// Points the game's static save and player-file paths at a folder made for one test, then writes a
// new player's save there. The paths are shared by the whole process, so tests on this fixture
// have to run one after another within it.
class DailyStreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time in
        // separate processes.
        dir = fs::temp_directory_path() /
              ("quorna-daily-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name; its record
        // would change which dates pay.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SavesXMLLogic::path = (dir / "save.atgame").string();
        SavesXMLLogic::Restart();
        PlayerFile::path = (dir / "player.json").string();
        engine::Log::SetQuiet(true);
        SaveValue fresh;
        fresh.ValueSave();  // 210 coins
    }
    void TearDown() override {
        PlayerFile::path.clear();
        fs::remove_all(dir);
    }
    // Loads the balance into a new SaveValue, so it checks the save itself apart from the coins
    // that a claim reports.
    static int Coins() {
        SaveValue s;
        s.LoadSave();
        return s.coins;
    }
    fs::path dir;
};

// The steps share one record, so their order matters. The claim of 2027-01-09 comes seven days
// after the last paid date: the streak falls to 1, and 320 + 20 makes 340. From then on 2027-01-03
// lies before the last paid date and pays nothing, while 2027-01-10 follows it and pays 25.
TEST_F(DailyStreakTest, EachDateIsPaidOnceAndNeverAtOrBeforeTheLastPaid) {
    struct Step {
        const char* what;
        Date date;
        Claim claim;
        int reward;
        int streak;  // after the step, as recorded
        int coins;
    } steps[] = {
        {"the first day", {2026, 12, 30}, Claim::Paid, 20, 1, 230},
        {"the same day again", {2026, 12, 30}, Claim::AlreadyPaid, 0, 1, 230},
        {"the next day, over the year's end", {2026, 12, 31}, Claim::Paid, 25, 2, 255},
        {"", {2027, 1, 1}, Claim::Paid, 30, 3, 285},
        {"the clock set back a day", {2026, 12, 31}, Claim::AlreadyPaid, 0, 3, 285},
        {"the clock set back a year", {2025, 6, 1}, Claim::AlreadyPaid, 0, 3, 285},
        {"back to the right day, still paid", {2027, 1, 1}, Claim::AlreadyPaid, 0, 3, 285},
        {"the next day keeps the streak", {2027, 1, 2}, Claim::Paid, 35, 4, 320},
        {"the clock set forward a week", {2027, 1, 9}, Claim::Paid, 20, 1, 340},
        {"and back to the real next day: nothing", {2027, 1, 3}, Claim::AlreadyPaid, 0, 1, 340},
        {"the day after the forward one", {2027, 1, 10}, Claim::Paid, 25, 2, 365},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what + std::string(" ") + DailyStreak::IsoDate(s.date));
        const DailyStreak::Result r = DailyStreak::ClaimDay(s.date);
        EXPECT_EQ(r.claim, s.claim);
        EXPECT_EQ(r.reward, s.reward);
        EXPECT_EQ(r.coins, s.coins);
        EXPECT_EQ(Coins(), s.coins);
        // Read back from the record because a refused claim must leave the streak alone: it is
        // still 3 after the clock goes back to 2025.
        EXPECT_EQ(DailyStreak::Read().streak, s.streak);
    }
}

TEST_F(DailyStreakTest, TheRewardGrowsWithTheStreakUpToAWeek) {
    std::vector<int> rewards;
    // Day n of the run pays 20 + 5 * (n - 1), so day 4 pays 35; from day 7 on it stays at 50. The
    // nine rewards add up to 345, which takes the save from 210 to 555.
    for (int day = 1; day <= 9; ++day)
        rewards.push_back(DailyStreak::ClaimDay({2027, 3, day}).reward);
    EXPECT_EQ(rewards, (std::vector<int>{20, 25, 30, 35, 40, 45, 50, 50, 50}));
    EXPECT_EQ(Coins(), 210 + 20 + 25 + 30 + 35 + 40 + 45 + 50 + 50 + 50);
}

TEST_F(DailyStreakTest, TheStreakShownIsBrokenByAWholeDayUnpaidButNotByAClockSetBack) {
    DailyStreak::ClaimDay({2027, 2, 27});
    DailyStreak::ClaimDay({2027, 2, 28});
    // Read once after two claims: last paid 2027-02-28, streak 2. The cases only query this state
    // and claim nothing, so their order is free.
    const DailyStreak::State state = DailyStreak::Read();
    struct Case {
        Date today;
        int shown;
        bool payable;
    } cases[] = {
        {{2027, 2, 28}, 2, false},  // paid today
        {{2027, 3, 1}, 2, true},    // today can go on with it
        {{2027, 3, 2}, 0, true},    // a whole day went by unpaid
        {{2027, 2, 27}, 2, false},  // the clock set back
        {{2020, 1, 1}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DailyStreak::IsoDate(c.today));
        EXPECT_EQ(DailyStreak::ShownStreak(state, c.today), c.shown);
        EXPECT_EQ(DailyStreak::Payable(state, c.today), c.payable);
    }
    // The count includes the payment asked about: 2 + 1 the day after the last paid one, and 1
    // again once a day was missed.
    EXPECT_EQ(DailyStreak::StreakIfPaid(state, {2027, 3, 1}), 3);
    EXPECT_EQ(DailyStreak::StreakIfPaid(state, {2027, 3, 2}), 1);
}

// The first case is a sound record, for comparison: 4 goes on to 5. A bad date loses the streak,
// but a good date with an unreadable streak still counts as the day before, hence 2.
TEST_F(DailyStreakTest, ARecordThatIsNotOneOfOursPaysFromAFreshStart) {
    struct Case {
        const char* section;
        int streak;  // recorded after a claim of 2027-01-02
    } cases[] = {
        {R"({"lastPaid": "2027-01-01", "streak": 4})", 5},
        {R"({"lastPaid": "2027-02-30", "streak": 4})", 1},  // no such date
        {R"({"lastPaid": 20270101, "streak": 4})", 1},
        {R"({"lastPaid": "2027-01-01", "streak": "many"})", 2},
        {R"({"pending": {"date": "2027-01-01", "streak": 2, "reward": 99999, "receipt": "x"}})", 1},
        {R"({"pending": "2027-01-01"})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The player's file starts anew for each case but the save does not, so coins add up and
        // the check below compares with the balance just before the claim.
        fs::remove(PlayerFile::Path());
        PlayerFile::WriteSection(DailyStreak::kSection, nlohmann::json::parse(c.section));
        const int before = Coins();
        const DailyStreak::Result r = DailyStreak::ClaimDay({2027, 1, 2});
        EXPECT_EQ(r.claim, Claim::Paid);
        EXPECT_EQ(r.streak, c.streak);
        // The 99999 in the malformed pending entry would show up here if it were paid out; only
        // the reward for the new streak may arrive.
        EXPECT_EQ(Coins(), before + DailyStreak::Reward(c.streak));
        EXPECT_FALSE(PlayerFile::Section(DailyStreak::kSection).contains("pending"));
    }
}

// 2000 is a leap year and 1900 is not, by the century rule. "2026-1-011" has the right length but
// a misplaced dash, so length alone does not make a date.
TEST(DailyCalendarTest, DatesReadAndCountAsOnTheCalendar) {
    struct Case {
        const char* text;
        bool valid;
        int64_t day;  // days since 1970-01-01
    } cases[] = {
        {"1970-01-01", true, 0},     {"1969-12-31", true, -1},    {"2000-03-01", true, 11017},
        {"2024-02-29", true, 19782}, {"2026-12-31", true, 20818}, {"2027-01-01", true, 20819},
        {"2023-02-29", false, 0},    {"1900-02-29", false, 0},    {"2026-13-01", false, 0},
        {"2026-00-10", false, 0},    {"2026-1-011", false, 0},    {"2026-01-01x", false, 0},
        {" 2026-01-01", false, 0},   {"2026/01/01", false, 0},    {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = DailyStreak::ParseDate(c.text);
        ASSERT_EQ(date.has_value(), c.valid);
        // Texts that are no date stop here; the 0 in their rows is never compared.
        if (!date) continue;
        EXPECT_EQ(DailyStreak::DayNumber(*date), c.day);
        EXPECT_EQ(DailyStreak::IsoDate(*date), c.text);
    }
}

TEST(DailyCalendarTest, ConsecutiveDatesTakeConsecutiveDaysOfThePoolAndGoRound) {
    const int pool = 370;
    const int first = DailyPuzzle::DayIndex({2026, 12, 31}, pool);
    EXPECT_EQ(DailyPuzzle::DayIndex({2027, 1, 1}, pool), (first + 1) % pool);
    // One day to 2027-01-01, 365 more to 2028-01-01 and 4 to the 5th make 370, a full round of the
    // pool, so the index is the first one again.
    EXPECT_EQ(DailyPuzzle::DayIndex({2028, 1, 5}, pool), (first + 370) % pool);  // 2027: 365 days
    // Dates before 1970 have negative day numbers, and % keeps the sign in C++. Day -3653 leaves
    // -323, and adding the pool gives 47, a valid index.
    EXPECT_EQ(DailyPuzzle::DayIndex({1960, 1, 1}, pool),
              int(((DailyStreak::DayNumber({1960, 1, 1}) % pool) + pool) % pool));
    EXPECT_EQ(DailyPuzzle::ImagePath(7), "Assets/Resources/level_1/image/3.jpg");
    EXPECT_EQ(DailyPuzzle::TextPath(7, 0), "Assets/Resources/level_1/text/19.txt");
    // Two days and three words on from the line above, the number rises by 2 * 4 + 3 = 11, from 19
    // to 30.
    EXPECT_EQ(DailyPuzzle::TextPath(9, 3), "Assets/Resources/level_1/text/30.txt");
}

}  // namespace
