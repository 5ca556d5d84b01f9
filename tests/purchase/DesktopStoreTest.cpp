// The desktop store with a catalogue and a ledger in a temporary folder, in a real scene on the
// fixed clock: readiness, prices, the sheet's answers, the tester's switches and the ledger's
// second delivery of an unfinished purchase.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "RecordingListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/purchase/ConfigurationBuilder.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/PriceFormat.h"
#include "engine/purchase/PurchaseSheet.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The rows cover what a locale name may carry besides language and country: a codeset
// (`de_DE.UTF-8`) or a modifier (`en_GB@modifier`) does not disturb the format. 99 RUB gains two
// decimals and a symbol after a no-break space, `99,00 ₽`, and a currency without a known symbol,
// `XX`, is written as its code behind the amount.
TEST(PriceFormatTest, PricesFollowTheLocalesMoneyConventions) {
    struct Case {
        double amount;
        const char* currency;
        const char* locale;
        const char* shown;
    };
    for (const Case& c :
         {Case{0.99, "USD", "en_US", "$0.99"}, Case{0.99, "EUR", "de_DE.UTF-8", "0,99\u00a0€"},
          Case{99, "RUB", "ru_RU", "99,00\u00a0₽"}, Case{0.79, "GBP", "en_GB@modifier", "£0.79"},
          Case{2, "XX", "en_US", "2.00 XX"}}) {
        EXPECT_EQ(PriceFormat::Format(c.amount, c.currency, c.locale), c.shown) << c.locale;
    }
}

// The rows pin the precedence: `LC_ALL` beats `LC_MONETARY`, which beats `LANG`. The codeset is
// cut off, so `ru_RU.UTF-8` gives `ru_RU`, and both the `C` locale and no setting at all fall back
// to `en_US`.
TEST(PriceFormatTest, ThePlayersLocaleComesFromTheEnvironment) {
    struct Case {
        const char *all, *monetary, *lang, *expect;
    };
    for (const Case& c :
         {Case{nullptr, nullptr, "ru_RU.UTF-8", "ru_RU"},
          Case{nullptr, "de_DE.UTF-8", "en_GB.UTF-8", "de_DE"},
          Case{"fr_FR", "de_DE", "en_GB", "fr_FR"}, Case{nullptr, nullptr, "C", "en_US"},
          Case{nullptr, nullptr, nullptr, "en_US"}}) {
        // A null removes the variable instead of setting it to an empty string, so a row inherits
        // nothing from the row before it or from the machine the test runs on.
        auto set = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
        set("LC_ALL", c.all);
        set("LC_MONETARY", c.monetary);
        set("LANG", c.lang);
        EXPECT_EQ(PriceFormat::PlayerLocale(), c.expect);
    }
    // The environment belongs to the whole process. The three variables are left unset, not put
    // back to their earlier values, so later tests in the same process start without them.
    unsetenv("LC_ALL");
    unsetenv("LC_MONETARY");
    unsetenv("LANG");
}

// Gives each test its own folder, a runner with a one-canvas scene, and a store whose files lie in
// that folder. The files outlive the runner and the store, so calling `StartScene` in the middle
// of a test acts as a restart of the game: what was in memory is gone and what was written
// remains.
class DesktopStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name keeps
        // the tests of one process apart. A folder left by a run that died under the same id is
        // removed before use.
        dir = fs::temp_directory_path() /
              ("quorna-store-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The log is shared by the whole process, so lines from earlier tests would otherwise
        // satisfy a later `Log::Contains`.
        Log::Clear();
        StartScene();
    }
    void TearDown() override {
        // The store goes before the runner, as in `StartScene`, so it never outlives the runner
        // and scene it was made under.
        store.reset();
        run.reset();
        fs::remove_all(dir);
    }
    // Leaves `listener` as it was, with its answer and what it heard, so a test that restarts has
    // to clear or set these itself where it matters.
    void StartScene() {
        store.reset();
        run.reset();
        GameRunner::Options o;
        o.quietLog = true;
        run = std::make_unique<GameRunner>(o);
        // The builder is registered, not run once: each `LoadScene(0)` calls for scene 0 afresh,
        // which the last store test uses to replace the scene under a living store.
        run->Register(0, "t", [](Scene& s) { s.CreateRoot("Canvas")->AddComponent<Canvas>(); });
        run->LoadScene(0);
        store = std::make_unique<DesktopStore>();
        // Both paths are set before `Initialize`, and a test may still point `ledgerFile`
        // elsewhere in between.
        store->catalogueFile = (dir / "store.json").string();
        store->ledgerFile = (dir / "ledger.json").string();
    }
    // Two consumables and a subscription, at USD prices in en_US, with `test` as the switches.
    void WriteCatalogue(const nlohmann::json& test = nlohmann::json::object(),
                        bool pack2Available = true) {
        // The nested braces become JSON by shape: a list of pairs that start with a string turns
        // into an object, other lists into arrays. `products` is therefore an array of three
        // objects.
        nlohmann::json j = {
            {"products",
             {{{"id", "pack1"},
               {"type", "consumable"},
               {"title", "Pack 1"},
               {"price", 0.99},
               {"currency", "USD"}},
              {{"id", "pack2"},
               {"type", "consumable"},
               {"price", 4.99},
               {"currency", "USD"},
               {"available", pack2Available}},
              {{"id", "sub"}, {"type", "subscription"}, {"price", 2}, {"currency", "EUR"}}}},
            {"test", test}};
        // Set after `test` is copied in, so a locale passed by the caller is overwritten. A test
        // that needs another one has to edit the file afterwards.
        j["test"]["locale"] = "en_US";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the store can read the complete file straight away.
        std::ofstream(dir / "store.json") << j.dump();
    }
    // Asks for four products although the catalogue sells at most three of them; `missing` is
    // there to show that an unknown id does not stop the others. Nothing is reported within this
    // call, so callers must let frames pass.
    void Initialize() {
        auto b = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
        b.AddProduct("pack1", ProductType::Consumable)
            .AddProduct("pack2", ProductType::Consumable)
            .AddProduct("sub", ProductType::Subscription)
            .AddProduct("missing", ProductType::Consumable);
        store->Initialize(&listener, b);
    }
    // For catalogues without a ready delay, since two frames are all it waits. It empties `heard`
    // so that tests compare only what follows. A failed assertion leaves just this helper, and the
    // test body goes on.
    void Ready() {
        Initialize();
        run->Frames(2);
        ASSERT_EQ(listener.heard, std::vector<std::string>{"ready"});
        listener.heard.clear();
    }
    // Looks the product up in the current store each time, because `StartScene` replaces the store
    // and pointers taken from the old one must not be used again. Gives null for an id the store
    // does not sell.
    Product* P(const std::string& id) { return store->products().WithID(id); }
    // Opens a ledger object of its own on the file, so the checks see what has reached the disk
    // and not what the store holds in memory.
    std::vector<TransactionLedger::Transaction> LedgerOnDisk() {
        TransactionLedger l;
        l.Open((dir / "ledger.json").string());
        return l.All();
    }

    fs::path dir;
    std::unique_ptr<GameRunner> run;
    std::unique_ptr<DesktopStore> store;
    // Being the last member, it is destroyed first. The store holds its address from `Initialize`
    // on, which is why `TearDown` drops the store before the members go.
    RecordingListener listener;
};

// The waits straddle the 0.5 s delay: nothing at 0.45 s, ready by 0.55 s. A product marked
// unavailable is still listed and merely cannot be bought, whereas one absent from the catalogue
// has no `Product` at all.
TEST_F(DesktopStoreTest, ReadinessComesOnALaterFrameOrAfterTheDelayWithTheCataloguesProducts) {
    WriteCatalogue({{"readyDelaySeconds", 0.5}}, false);
    Initialize();
    EXPECT_TRUE(listener.heard.empty()) << "never within the call";
    run->Wait(0.45);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(store->Ready());
    run->Wait(0.1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ready"});
    EXPECT_EQ(listener.controller, store.get());
    ASSERT_NE(P("pack1"), nullptr);
    EXPECT_EQ(P("pack1")->metadata().localizedPriceString, "$0.99");
    EXPECT_EQ(P("sub")->metadata().localizedPriceString, "€2.00");
    EXPECT_TRUE(P("pack1")->availableToPurchase());
    EXPECT_FALSE(P("pack2")->availableToPurchase());
    EXPECT_EQ(P("missing"), nullptr) << "only what the catalogue sells";
}

// All cases run on the same store and folder, so the test also shows that a store whose
// initialisation failed can be initialised again. Every `prepare` replaces or removes the
// catalogue of the case before.
TEST_F(DesktopStoreTest, InitialisationFailsAsTheCatalogueSays) {
    struct Case {
        std::function<void()> prepare;
        std::string heard;
    };
    // `text` is captured by value because the returned function runs after this call, when the
    // parameter no longer exists.
    auto catalogueOf = [this](const std::string& text) {
        return [this, text] { std::ofstream(dir / "store.json") << text; };
    };
    std::vector<Case> cases = {
        {[this] {
             WriteCatalogue({{"initializeFailure", "AppNotKnown"}});
         },
         "failed-init AppNotKnown"},
        {[this] {
             // A bare `true` names no reason and is reported as `PurchasingUnavailable`, the same
             // as a missing or malformed catalogue.
             WriteCatalogue({{"initializeFailure", true}});
         },
         "failed-init PurchasingUnavailable"},
        {[this] { fs::remove(dir / "store.json"); }, "failed-init PurchasingUnavailable"},
        {catalogueOf("{not json"), "failed-init PurchasingUnavailable"},
        {catalogueOf(R"({"products": [{"id": "other", "price": 1, "currency": "USD"}]})"),
         "failed-init NoProductsAvailable"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].prepare();
        listener.heard.clear();
        Initialize();
        run->Frames(2);
        EXPECT_EQ(listener.heard, std::vector<std::string>{cases[i].heard}) << "case " << i;
        EXPECT_FALSE(store->Ready());
        // `Sheet()` is still null afterwards: a store that is not ready does not even create the
        // sheet.
        store->InitiatePurchase(P("pack1"));
        EXPECT_EQ(store->Sheet(), nullptr);
    }
}

TEST_F(DesktopStoreTest, TheSheetsBuyCompletesAndCancelFailsTheRecordBeforeTheGameHears) {
    WriteCatalogue();
    Ready();
    store->InitiatePurchase(P("pack1"));
    ASSERT_NE(store->Sheet(), nullptr);
    EXPECT_TRUE(store->Sheet()->IsOpen());
    EXPECT_EQ(run->TextOf("path=StoreLayer/PurchaseSheet/Sheet/Title"), "Pack 1");
    EXPECT_EQ(run->TextOf("path=StoreLayer/PurchaseSheet/Sheet/Price"), "$0.99");
    // The purchase completes within the tap: record, delivery to the listener and finishing are
    // all checked with no frame in between. Failures are reported a frame later, hence the
    // `Frames(1)` after Cancel below.
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    EXPECT_FALSE(store->Sheet()->IsOpen());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"bought pack1 desktop-1"});
    ASSERT_EQ(LedgerOnDisk().size(), 1u);
    EXPECT_TRUE(LedgerOnDisk()[0].finished);

    // A consumable can be bought again; Cancel reports a cancelled purchase.
    listener.heard.clear();
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("text=Cancel"));
    run->Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed pack1 UserCancelled"});
    // Still the one record of the first purchase: a cancelled sale writes nothing to the ledger.
    EXPECT_EQ(LedgerOnDisk().size(), 1u);
}

TEST_F(DesktopStoreTest, TheSheetIsAboveEveryOtherLayerAndTakesItsTaps) {
    WriteCatalogue();
    Ready();
    // A layer over the whole screen made after the store's, as an advert banner's would be.
    int coveredTaps = 0;
    engine::GameObject* cover = SceneManager::Current()->ActiveScene()->CreateRoot("Cover");
    cover->AddComponent<Canvas>()->sortingOrder = 1000;
    cover->AddComponent<Image>();
    cover->AddComponent<Button>()->onClick.AddListener([&] { ++coveredTaps; });
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetCancel"));
    run->Frames(1);
    EXPECT_EQ(coveredTaps, 0);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed pack1 UserCancelled"});
}

// The `ja_JP` row is the fallback: with no words for that language the sheet uses English ones,
// and the price takes the `$0.99` form too. The other rows change the words and the price format
// together.
TEST_F(DesktopStoreTest, TheSheetSpeaksTheLanguageOfTheLocaleItShowsPricesFor) {
    struct Case {
        const char *locale, *buy, *cancel, *price;
    };
    for (const Case& c : {Case{"de_DE", "Kaufen", "Abbrechen", "0,99\u00a0$"},
                          Case{"ru_RU.UTF-8", "Купить", "Отмена", "0,99\u00a0$"},
                          Case{"ja_JP", "Buy", "Cancel", "$0.99"}}) {
        SCOPED_TRACE(c.locale);
        StartScene();
        WriteCatalogue();
        // `WriteCatalogue` has just fixed the locale to `en_US`, so the file is read back, changed
        // and rewritten before `Ready` makes the store read it.
        nlohmann::json j = nlohmann::json::parse(std::ifstream(dir / "store.json"));
        j["test"]["locale"] = c.locale;
        std::ofstream(dir / "store.json", std::ios::trunc) << j.dump();
        listener.heard.clear();
        Ready();
        store->InitiatePurchase(P("pack1"));
        EXPECT_EQ(run->TextOf("name=StoreSheetBuy"), c.buy);
        EXPECT_EQ(run->TextOf("name=StoreSheetCancel"), c.cancel);
        EXPECT_EQ(run->TextOf("path=StoreLayer/PurchaseSheet/Sheet/Price"), c.price);
    }
}

TEST_F(DesktopStoreTest, PurchasesThatCannotStartOrAreDeclinedFailOnTheNextFrame) {
    // `{"sub"}` becomes a JSON array with one id, the list of products whose payment is declined.
    WriteCatalogue({{"failPurchases", {"sub"}}}, false);
    Ready();
    store->InitiatePurchase(P("pack2"));  // not available
    store->InitiatePurchase(nullptr);
    store->InitiatePurchase(P("pack1"));
    store->InitiatePurchase(P("pack1"));  // the sheet is up already
    EXPECT_TRUE(listener.heard.empty());
    run->Frames(1);
    // The three refusals arrive in the order of the calls. The null product has no id to report,
    // which leaves the two spaces in the second entry. The third call is absent because it opened
    // the sheet and is still undecided.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed pack2 ProductUnavailable",
                                                        "failed  ProductUnavailable",
                                                        "failed pack1 ExistingPurchasePending"}));
    // The open sheet has to be closed first, or the purchase of `sub` would be refused as
    // `ExistingPurchasePending`. The cancellation this reports is dropped by the `clear`.
    ASSERT_TRUE(run->Tap("name=StoreSheetCancel"));
    run->Frames(1);
    listener.heard.clear();
    // A declined product still gets its sheet; the refusal comes after Buy and leaves no record,
    // so the ledger is empty at the end.
    store->InitiatePurchase(P("sub"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    run->Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed sub PaymentDeclined"});
    EXPECT_TRUE(LedgerOnDisk().empty());
}

TEST_F(DesktopStoreTest, AnUnfinishedPurchaseIsDeliveredAgainOnceAtTheNextInitialisation) {
    WriteCatalogue();
    Ready();
    // The game does not finish it (as when it stopped before its answer).
    listener.answer = PurchaseProcessingResult::Pending;
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    ASSERT_EQ(LedgerOnDisk().size(), 1u);
    EXPECT_FALSE(LedgerOnDisk()[0].finished);

    // A new start of the game: a new scene, a new store over the same files.
    for (int start = 0; start < 2; ++start) {
        // The first pass finds the unfinished record, delivers it under its old number after
        // `ready`, and finishes it because the answer is now `Complete`. The second pass finds it
        // finished and hears `ready` alone. The ledger keeps one record throughout, so a second
        // delivery is not a second sale.
        StartScene();
        listener.heard.clear();
        listener.answer = PurchaseProcessingResult::Complete;
        Initialize();
        run->Frames(2);
        std::vector<std::string> expect = {"ready"};
        if (start == 0) expect.push_back("bought pack1 desktop-1");
        EXPECT_EQ(listener.heard, expect) << "start " << start;
        ASSERT_EQ(LedgerOnDisk().size(), 1u);
        EXPECT_TRUE(LedgerOnDisk()[0].finished);
    }
}

// A pack the game answered Pending for was paid for: buying it again hands the same transaction
// over (no sheet, no second payment), and a confirmation finishes it.
TEST_F(DesktopStoreTest, APendingPackBoughtAgainIsDeliveredAgainAndConfirmationFinishesIt) {
    WriteCatalogue();
    Ready();
    listener.answer = PurchaseProcessingResult::Pending;
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    store->InitiatePurchase(P("pack1"));
    // The sheet object exists since the first purchase, so it is its open state that shows no new
    // payment was asked for.
    EXPECT_FALSE(store->Sheet()->IsOpen());
    run->Frames(1);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"bought pack1 desktop-1", "bought pack1 desktop-1"}));
    store->ConfirmPendingPurchase(P("pack1"));
    EXPECT_TRUE(LedgerOnDisk().at(0).finished);
    EXPECT_EQ(LedgerOnDisk().size(), 1u);
}

// The receipt the game leaves travels with the transaction when it is delivered again.
TEST_F(DesktopStoreTest, AReceiptIsKeptWithItsTransactionAndComesBackWithIt) {
    WriteCatalogue();
    Ready();
    listener.answer = PurchaseProcessingResult::Pending;
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    // The receipt is written to the ledger file within this call, which the next line checks.
    // After `StartScene` the file is the one place it can come back from.
    EXPECT_TRUE(store->KeepReceipt(P("pack1"), "r1"));
    EXPECT_EQ(LedgerOnDisk().at(0).receipt, "r1");
    StartScene();
    listener.answer = PurchaseProcessingResult::Complete;
    Initialize();
    run->Frames(2);
    // `heard` was not cleared, so it holds the first delivery, then `ready`, then the second
    // delivery. As `ready` lies between them, a last entry of `bought` proves the transaction was
    // handed over again.
    EXPECT_EQ(listener.heard.back(), "bought pack1 desktop-1");
    ASSERT_NE(P("pack1"), nullptr);
    EXPECT_EQ(P("pack1")->receipt(), "r1");
    EXPECT_TRUE(LedgerOnDisk().at(0).finished);
}

TEST_F(DesktopStoreTest, AnUnwritableLedgerRefusesTheSaleRatherThanRiskIt) {
    WriteCatalogue();
    // The folder does not exist, so the ledger reads as empty and the store gets ready and shows
    // its sheet, but the record cannot be written when Buy is tapped. The listener then hears a
    // failure and no `bought`.
    store->ledgerFile = (dir / "no-such-folder" / "ledger.json").string();
    Ready();
    store->InitiatePurchase(P("pack1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    run->Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed pack1 Unknown"});
}

// A ledger that cannot be read may hold bought transactions: no sale may write over it.
TEST_F(DesktopStoreTest, AnUnreadableLedgerBlocksEverySaleAndIsLeftAlone) {
    WriteCatalogue();
    // A path that leads through a regular file cannot be opened at all, unlike the merely absent
    // ledger of the test above. The store still becomes ready, but purchases are refused before a
    // sheet opens.
    std::ofstream(dir / "file") << "not a folder";
    store->ledgerFile = (dir / "file" / "ledger.json").string();
    Ready();
    store->InitiatePurchase(P("pack1"));
    // `Sheet()` may be null here, as no sheet was needed yet, so it is tested before it is used.
    EXPECT_FALSE(store->Sheet() && store->Sheet()->IsOpen());
    run->Frames(1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"failed pack1 PurchasingUnavailable"});
    EXPECT_TRUE(Log::Contains("no purchase can be made"));
}

TEST_F(DesktopStoreTest, NothingReachesAListenerAfterItIsForgottenOrItsSceneIsGone) {
    WriteCatalogue({{"readyDelaySeconds", 0.2}});
    Initialize();
    // Forgotten during the 0.2 s delay; the wait of 0.5 s runs well past the moment at which
    // `ready` would have come.
    store->Forget(&listener);
    run->Wait(0.5);
    EXPECT_TRUE(listener.heard.empty());

    Initialize();
    run->LoadScene(0);  // the scene, and the store's layer in it, are rebuilt
    run->Wait(0.5);
    EXPECT_TRUE(listener.heard.empty());
    // The store object itself lives on, but the initialisation it had under way ended with the old
    // scene and does not complete in the new one.
    EXPECT_FALSE(store->Ready());
}

}  // namespace

namespace {

TEST(TransactionLedgerTest, OldFinishedTransactionsGoButUnfinishedOnesAndNumbersStay) {
    fs::path file = fs::temp_directory_path() / ("quorna-ledger-" + std::to_string(getpid()));
    fs::remove(file);
    std::string error;
    {
        // The inner scope ends this ledger before `again` opens the file, so everything checked
        // below has come from disk.
        TransactionLedger ledger;
        ledger.Open(file.string());
        std::string open = ledger.RecordBought("kept", error);
        for (int i = 0; i < 300; ++i) {
            std::string id = ledger.RecordBought("pack", error);
            ASSERT_TRUE(ledger.Finish(id, error)) << error;
        }
        EXPECT_EQ(open, "desktop-1");
    }
    TransactionLedger again;
    again.Open(file.string());
    // 301 purchases were recorded. The bound leaves room for 200 finished ones beside the
    // unfinished `kept`, which is the oldest and would be the first to go if age alone decided.
    EXPECT_LE(again.All().size(), 201u);
    ASSERT_EQ(again.Unfinished().size(), 1u);
    EXPECT_EQ(again.Unfinished()[0].productId, "kept");
    // `kept` took number 1 and the packs 2 to 301, so 302 is next. Numbering by the records that
    // remain would hand out an id already used.
    EXPECT_EQ(again.RecordBought("pack", error), "desktop-302");
    fs::remove(file);
}

// A ledger damaged on disk (not one the store wrote: its writes are atomic) is kept aside under a
// name no other damaged ledger has, and the last good copy takes its place, with the bought
// transaction it holds; the file is not read when it is larger than any ledger.
TEST(TransactionLedgerTest, ADamagedLedgerIsKeptAsideAndItsLastGoodCopyTakesOver) {
    fs::path dir = fs::temp_directory_path() / ("quorna-ledgers-" + std::to_string(getpid()));
    // Each `damage` acts on a valid ledger file and must also work a second time on the restored
    // one. The `1.5 GB` case grows the file to 1536 × 2^20 bytes with `resize_file`, which pads it
    // with zeros.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"garbage", [](const fs::path& f) { std::ofstream(f) << "\x01\xff not json"; }},
        {"empty", [](const fs::path& f) { std::ofstream(f).close(); }},
        {"a folder",
         [](const fs::path& f) {
             // The file has to go before a folder can take its name. The folder inside makes it
             // non-empty, so a plain remove would not clear it out of the way.
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"1.5 GB", [](const fs::path& f) { fs::resize_file(f, 1536ull << 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path file = dir / "ledger.json";
        std::string error;
        {
            // Two purchases are needed: the copy is one write behind, so the second write leaves a
            // copy that holds `paid` alone. That is why one unfinished transaction is expected
            // below, not two.
            TransactionLedger ledger;
            ledger.Open(file.string());
            ASSERT_EQ(ledger.RecordBought("paid", error), "desktop-1") << error;
            ASSERT_FALSE(ledger.RecordBought("later", error).empty()) << error;
        }
        // The second round damages the file that the first round restored. It shows that the copy
        // survives being used and that the new damaged file gets the next number, `damaged-2`.
        for (int time = 1; time <= 2; ++time) {
            c.damage(file);
            TransactionLedger ledger;
            ledger.Open(file.string());
            EXPECT_FALSE(ledger.Blocked());
            ASSERT_EQ(ledger.Unfinished().size(), 1u);
            EXPECT_EQ(ledger.Unfinished()[0].productId, "paid");
            EXPECT_TRUE(fs::exists(dir / ("ledger.json.damaged-" + std::to_string(time))));
            EXPECT_TRUE(fs::is_regular_file(file)) << "put back from its copy";
        }
        EXPECT_TRUE(fs::exists(dir / "ledger.json.damaged-1")) << "the first is not written over";
    }
    fs::remove_all(dir);
}

// The transaction counter stops at its end instead of running past it.
TEST(TransactionLedgerTest, ACounterAtItsEndRefusesTheSaleAndLeavesTheFile) {
    fs::path file = fs::temp_directory_path() / ("quorna-ledger-end-" + std::to_string(getpid()));
    // The first `next` is the largest signed 64-bit number, and the second is too large for that
    // type. In the third `next` is only 3, but a recorded id already stands at the limit, so the
    // ids count as well as the stored counter.
    for (const char* text :
         {R"({"next": 9223372036854775807, "transactions": []})",
          R"({"next": 18446744073709551615, "transactions": []})",
          R"({"next": 3, "transactions": [{"id": "desktop-9223372036854775807",
             "product": "p", "state": "finished"}]})"}) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        TransactionLedger ledger;
        ledger.Open(file.string());
        std::string error;
        // An empty id is how `RecordBought` signals that nothing was recorded; the reason is in
        // `error`.
        EXPECT_EQ(ledger.RecordBought("pack", error), "");
        EXPECT_NE(error.find("used up"), std::string::npos) << error;
        std::ifstream in(file);
        // Compares the text byte for byte, so even rewriting the same content with other spacing
        // would fail: a refused sale must not touch the file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    fs::remove(file);
    fs::remove(file.string() + ".bak");
}

}  // namespace
