// The day's reward goes into the save and its claim into the player's file, and neither a stop
// (kill -9) right before or after any rename of the two writes, nor a write that fails, gives the
// reward twice or loses it: the player finds the day's last word, the game is stopped there, and
// it is started again twice.
#include "FileFaults.h"
#include "Scripts/ExtraTexts.h"
#include "tests/daily/DailyFixture.h"

namespace dailytest {
namespace {

using filefaults::Act;
using filefaults::Fault;

constexpr Date kDay{2027, 3, 14};
constexpr const char* kPlayer = "player.json";
constexpr const char* kPlayerCopy = "player.json.bak";
constexpr const char* kSave = "save.atgame";
constexpr const char* kSaveCopy = "save.atgame.bak";
constexpr const char* kCreditCopy = "save.atgame.credited";

class DailyCrashTest : public DailyTest {
protected:
    void TearDown() override {
        filefaults::Disarm();
        DailyTest::TearDown();
    }
    // A new player with 100 coins who has found three of the day's four words.
    void Begin() {
        filefaults::Disarm();
        StartOn(kDay, 0, 100);
        OpenDaily();
        SpellDay({0, 1, 2});
        ASSERT_EQ(FileCoins(), 100);
    }
};

TEST_F(DailyCrashTest, AGameStoppedAroundEitherWriteIsPaidOnceByTheNextStart) {
    struct Case {
        const char* name;
        Fault fault;
        bool paid;  // by the next start, and still once by the one after it
    } cases[] = {
        {"before the claim's copy of the player's file",
         {kPlayerCopy, 1, Act::KillBefore, ""},
         false},
        {"before the claim", {kPlayer, 1, Act::KillBefore, ""}, false},
        {"after the claim", {kPlayer, 1, Act::KillAfter, ""}, true},
        {"before the save's last good copy", {kSaveCopy, 1, Act::KillBefore, ""}, true},
        {"after the save's last good copy", {kSaveCopy, 1, Act::KillAfter, ""}, true},
        {"before the save", {kSave, 1, Act::KillBefore, ""}, true},
        {"after the save", {kSave, 1, Act::KillAfter, ""}, true},
        {"before the credited save's copy", {kCreditCopy, 1, Act::KillBefore, ""}, true},
        {"after the credited save's copy", {kCreditCopy, 1, Act::KillAfter, ""}, true},
        {"before the claim is closed", {kPlayer, 2, Act::KillBefore, ""}, true},
        {"after the claim is closed", {kPlayer, 2, Act::KillAfter, ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        EXPECT_EXIT(
            {
                filefaults::Arm(c.fault);
                SpellDay({3});
            },
            ::testing::ExitedWithCode(filefaults::kKilled), "");
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Restart(kDay);
            EXPECT_EQ(FileCoins(), c.paid ? 120 : 100);
            EXPECT_EQ(Saved().coins, c.paid ? 120 : 100);
            EXPECT_EQ(LastPaid(), c.paid ? "2027-03-14" : "");
            EXPECT_FALSE(DailyFile().contains("pending"));
        }
        // Not paid: the claim was never made, and the day is still there to finish and be paid.
        if (!c.paid) {
            OpenDaily();
            EXPECT_EQ(TextOf("name=progresText"), "3 - 4");
            SpellDay({3});
            EXPECT_EQ(FileCoins(), 120);
            CloseDialog();
        }
        // Paid: once, whatever the player does with the day again.
        OpenDaily();
        EXPECT_TRUE(ListOnScreen());
        EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Title"), "Daily puzzle solved!");
        EXPECT_EQ(FileCoins(), 120);
        EXPECT_EQ(LastPaid(), "2027-03-14");
    }
}

TEST_F(DailyCrashTest, AWriteThatFailsKeepsTheRewardForTheNextStart) {
    const std::string kept = ExtraTexts::m_rewardKept[0];
    struct Case {
        const char* name;
        Fault fault;
        int coinsAtOnce;   // in the file right after the last word
        std::string told;  // the dialog's body
        int coinsAfter;    // after two starts
        std::string paid;  // the last date paid by then
    } cases[] = {
        {"the claim cannot be written", {kPlayer, 1, Act::FailRename, ""}, 100, kept, 100, ""},
        {"the save cannot be written",
         {kSave, 1, Act::FailRename, ""},
         100,
         kept,
         120,
         "2027-03-14"},
        {"the claim cannot be closed",
         {kPlayer, 2, Act::FailRename, ""},
         120,
         "+20 coins\n\nDays in a row: 1",
         120,
         "2027-03-14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        filefaults::Arm(c.fault);
        SpellDay({3});
        EXPECT_EQ(FileCoins(), c.coinsAtOnce);
        EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"), c.told);
        filefaults::Disarm();
        for (const char* tmp : {"player.json.tmp", "save.atgame.tmp"}) fs::remove(dataDir / tmp);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Restart(kDay);
            EXPECT_EQ(FileCoins(), c.coinsAfter);
            EXPECT_EQ(LastPaid(), c.paid);
        }
    }
}

}  // namespace
}  // namespace dailytest
