// A bought pack is credited exactly once, whatever fails or stops the game on the way: a player
// with 50 coins buys the 300 pack through the real store, ledger and save in the level scene,
// while a write fails, the disk fills between two writes, a folder cannot be flushed, or the game
// is stopped right before or after one of the renames that make the purchase lasting; then the
// game starts again (twice) and the coins and the ledger are looked at each time.
#include <nlohmann/json.hpp>

#include "FileFaults.h"
#include "Scripts/Purchase/Purchaser.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/purchase/StoreBackend.h"

namespace storetest {
namespace {

using filefaults::Act;
using filefaults::Fault;

constexpr const char* kLedger = "store-ledger.json";
constexpr const char* kSave = "save.atgame";
constexpr const char* kSaveCopy = "save.atgame.bak";
constexpr const char* kCreditCopy = "save.atgame.credited";

struct Entry {
    std::string state;
    bool receipt;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Entry& e) {
    return o << e.state << (e.receipt ? "+receipt" : "");
}

class CreditOnceTest : public StoreTest {
protected:
    void TearDown() override {
        filefaults::Disarm();
        StoreTest::TearDown();
    }

    // A player of English with 50 coins in the level scene, and nothing bought before.
    void Begin() {
        filefaults::Disarm();
        for (const char* name : {kLedger, "store-ledger.json.bak", kSave, kSaveCopy, kCreditCopy}) {
            fs::remove(dataDir / name);
        }
        StartGame();
        WriteSave([](SaveValue& s) {
            s.lanindex = 0;
            s.rate = true;
            s.coins = 50;
        });
        Restart();
    }
    // The game started again over the same folders, as a new process; the store answers.
    void Restart() {
        StartGame();
        ASSERT_EQ(Scene(), 1);
        WaitForList();
        run->Wait(0.2);
    }
    void BuyPackOne() {
        OpenFirstLevel();
        OpenPacks();
        ASSERT_TRUE(run->Tap("name=BuyKon1"));
        ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
        run->Wait(0.2);
    }

    // The coins as the save file holds them, read past everything the game keeps in memory.
    int FileCoins() {
        std::ifstream in(dataDir / kSave, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        auto record = SavesValuesData::Deserialize(bytes, error);
        return record ? record->coins : -1;
    }
    // The ledger's entries as the file holds them.
    std::vector<Entry> LedgerFile() {
        std::ifstream in(dataDir / kLedger);
        if (!in) return {};
        auto j = nlohmann::json::parse(in);
        std::vector<Entry> out;
        for (const auto& t : j["transactions"]) {
            out.push_back({t["state"].get<std::string>(), t.contains("receipt")});
        }
        return out;
    }
    std::string Reason() {
        return IsOpen("PurchaseErrorPanel") ? TextOf("path=Canvas/PurchaseErrorPanel/Window/Reason")
                                            : "<closed>";
    }
};

const std::vector<Entry> kFinished = {{"finished", true}};

// kill -9 at every step between the tap on Buy and the ledger's last word, then two starts.
TEST_F(CreditOnceTest, AGameStoppedAroundAnyRenameIsCreditedOnceByTheNextStart) {
    UseCatalogue();
    struct Case {
        const char* name;
        Fault fault;
        int coins;    // after the next start, and the one after it
        bool thanks;  // the next start shows the success dialog
    } cases[] = {
        {"before the ledger's bought", {kLedger, 1, Act::KillBefore, ""}, 50, false},
        {"after the ledger's bought", {kLedger, 1, Act::KillAfter, ""}, 350, true},
        {"before the ledger's receipt", {kLedger, 2, Act::KillBefore, ""}, 350, true},
        {"after the ledger's receipt", {kLedger, 2, Act::KillAfter, ""}, 350, true},
        {"before the save's last good copy", {kSaveCopy, 1, Act::KillBefore, ""}, 350, true},
        {"after the save's last good copy", {kSaveCopy, 1, Act::KillAfter, ""}, 350, true},
        {"before the save", {kSave, 1, Act::KillBefore, ""}, 350, true},
        {"after the save", {kSave, 1, Act::KillAfter, ""}, 350, true},
        {"before the credited save's copy", {kCreditCopy, 1, Act::KillBefore, ""}, 350, true},
        {"after the credited save's copy", {kCreditCopy, 1, Act::KillAfter, ""}, 350, true},
        {"before the ledger's finished", {kLedger, 3, Act::KillBefore, ""}, 350, true},
        {"after the ledger's finished", {kLedger, 3, Act::KillAfter, ""}, 350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        EXPECT_EXIT(
            {
                filefaults::Arm(c.fault);
                BuyPackOne();
            },
            ::testing::ExitedWithCode(filefaults::kKilled), "");
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Restart();
            EXPECT_EQ(FileCoins(), c.coins);
            EXPECT_EQ(Saved().coins, c.coins);
            EXPECT_EQ(LedgerFile(), c.coins == 50 ? std::vector<Entry>{} : kFinished);
            EXPECT_EQ(IsOpen("PurchaseYesPanel"), start == 0 && c.thanks);
            if (start == 0 && c.thanks) {
                EXPECT_EQ(TextOf("name=coinsText"), "350");
            }
        }
    }
}

// Writes that fail while the game goes on: what the player is told and holds at once, what a
// found word then saves, and what the next starts make of it.
TEST_F(CreditOnceTest, AWriteThatFailsNeitherLosesNorDoublesThePack) {
    UseCatalogue();
    const std::string kept = Purchaser::m_creditKept[0];
    const std::string notMade = Purchaser::m_notMade[0];
    struct Case {
        const char* name;
        std::optional<Fault> fault;  // else the save's temporary file is the full device
        int coinsAtOnce;             // in memory and in the file, right after the Buy
        std::string told;            // the error dialog's reason; empty: the success dialog
        std::vector<Entry> ledgerAtOnce;
        int coinsAfter;  // after a found word (3 coins) and two starts
    } cases[] = {
        {"the credit's save fails once", std::nullopt, 50, kept, {{"bought", true}}, 353},
        {"the disk fills before the ledger's finished",
         Fault{kSave, 1, Act::FullAfter, kLedger},
         350,
         "",
         {{"bought", true}},
         353},
        {"the folder cannot be flushed after the save",
         Fault{kSave, 1, Act::FailFolderSync, ""},
         350,
         "",
         kFinished,
         353},
        {"the ledger's bought cannot be written", Fault{kLedger, 1, Act::FailRename, ""}, 50, notMade,
         {}, 53},
        {"the ledger's receipt cannot be written",
         Fault{kLedger, 2, Act::FailRename, ""},
         50,
         kept,
         {{"bought", false}},
         353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        if (c.fault) {
            filefaults::Arm(*c.fault);
        } else {
            fs::create_symlink("/dev/full", dataDir / "save.atgame.tmp");
        }
        BuyPackOne();
        EXPECT_EQ(Saved().coins, c.coinsAtOnce);
        EXPECT_EQ(FileCoins(), c.coinsAtOnce);
        EXPECT_EQ(TextOf("name=coinsText"), std::to_string(c.coinsAtOnce));
        EXPECT_EQ(IsOpen("PurchaseYesPanel"), c.told.empty());
        EXPECT_EQ(Reason(), c.told.empty() ? "<closed>" : c.told);
        EXPECT_EQ(LedgerFile(), c.ledgerAtOnce);
        filefaults::Disarm();
        fs::remove(dataDir / (std::string(kLedger) + ".tmp"));

        // The next found word saves the record: with the pack only if it was credited.
        ASSERT_TRUE(run->Tap(IsOpen("PurchaseYesPanel")
                                 ? "path=Canvas/PurchaseYesPanel/Window/OkButton"
                                 : "path=Canvas/PurchaseErrorPanel/Window/OkButton"));
        run->Wait(0.5);
        ASSERT_TRUE(run->Tap("path=Canvas/PurchasePanel/Window/CloseButton"));
        run->Wait(0.5);
        SpellWord(0);
        run->Wait(2.0);
        EXPECT_EQ(FileCoins(), c.coinsAtOnce + 3);

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            Restart();
            EXPECT_EQ(FileCoins(), c.coinsAfter);
            EXPECT_EQ(LedgerFile(), c.coinsAfter == 53 ? std::vector<Entry>{} : kFinished);
        }
    }
}

// A pack whose coins could not be saved is the player's already: buying it again hands the same
// purchase over, with no second payment, once the disk lets it.
TEST_F(CreditOnceTest, APendingPackBoughtAgainIsCreditedWithoutASecondPayment) {
    UseCatalogue();
    Begin();
    fs::create_symlink("/dev/full", dataDir / "save.atgame.tmp");
    BuyPackOne();
    EXPECT_EQ(Reason(), Purchaser::m_creditKept[0]);
    ASSERT_TRUE(run->Tap("path=Canvas/PurchaseErrorPanel/Window/OkButton"));
    run->Wait(0.5);

    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    EXPECT_FALSE(run->Find("name=PurchaseSheet")->ActiveInHierarchy()) << "no second payment";
    run->Frames(2);
    EXPECT_EQ(FileCoins(), 350);
    EXPECT_EQ(TextOf("name=coinsText"), "350");
    EXPECT_TRUE(IsOpen("PurchaseYesPanel"));
    EXPECT_EQ(LedgerFile(), kFinished);
    Restart();
    EXPECT_EQ(FileCoins(), 350);

    // A disk that stays full: told again, and nothing is lost.
    Begin();
    fs::create_symlink("/dev/full", dataDir / "save.atgame.tmp");
    BuyPackOne();
    ASSERT_TRUE(run->Tap("path=Canvas/PurchaseErrorPanel/Window/OkButton"));
    run->Wait(0.5);
    fs::create_symlink("/dev/full", dataDir / "save.atgame.tmp");
    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    run->Frames(2);
    EXPECT_EQ(Reason(), Purchaser::m_creditKept[0]);
    EXPECT_EQ(Saved().coins, 50);
    Restart();
    EXPECT_EQ(FileCoins(), 350);
    EXPECT_EQ(LedgerFile(), kFinished);
}

// The store's answers that are no sale are told in the player's language; cancelling is not.
TEST_F(CreditOnceTest, AFailedPurchaseSaysWhyInThePlayersLanguage) {
    UseCatalogue({{"failPurchases", {Purchaser::kon1}}});
    for (int language : {0, 2, 5}) {
        SCOPED_TRACE(language);
        StartGame();
        WriteSave([&](SaveValue& s) {
            s.lanindex = language;
            s.rate = true;
            s.coins = 210;
        });
        Restart();
        BuyPackOne();
        EXPECT_EQ(Reason(), Purchaser::m_declined[size_t(language)]);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/Body"),
                  Translation::errorforbuy[size_t(language)]);
        EXPECT_EQ(Saved().coins, 210);
        ASSERT_TRUE(run->Tap("path=Canvas/PurchaseErrorPanel/Window/OkButton"));
        run->Wait(0.5);
        ASSERT_TRUE(run->Tap("name=BuyKon2"));
        ASSERT_TRUE(run->Tap("name=StoreSheetCancel"));
        run->Wait(0.2);
        EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
        ASSERT_TRUE(run->Tap("name=BuyKon2"));
        ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
        EXPECT_EQ(Saved().coins, 1710);
    }
}

}  // namespace
}  // namespace storetest
