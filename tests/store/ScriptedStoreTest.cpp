// The store client in the level scene against a scripted store: what it registers, which
// purchases credit what, readiness and unavailable products, and the Apple-only restore.
#include "StoreFixture.h"
#include "tests/support/ScriptedStore.h"

namespace storetest {
namespace {

// Puts a ScriptedStore where the base fixture leaves the default one. Nothing answers by itself: a
// test enters the level screen, then calls BecomeReady, FailInitialization, Complete or Cancel
// when it wants the game to hear from the store.
class ScriptedStoreTest : public StoreTest {
protected:
    void SetUp() override {
        // The base SetUp installs a null store, so the scripted one has to be installed after it
        // or it would be replaced.
        StoreTest::SetUp();
        auto s = std::make_unique<ScriptedStore>();
        // The pointer is taken before ownership moves to Purchasing below. It is valid as long as
        // this store stays installed, which the base TearDown ends.
        store = s.get();
        for (const std::string& id :
             {Purchaser::kon1, Purchaser::kon2, Purchaser::kon3, Purchaser::kon4,
              Purchaser::kProductIDNonConsumable, Purchaser::kProductIDSubscription}) {
            // The price is made from the length of the identifier, which gives a text no real
            // catalogue would hold. A pack's identifier has 23 characters, so its price reads "US$
            // 23".
            store->offers.push_back({id, "US$ " + std::to_string(id.size()), true});
        }
        engine::Purchasing::Install(std::move(s));
    }
    ScriptedStore* store = nullptr;
};

TEST_F(ScriptedStoreTest, TheLevelScreenRegistersTheSixProductsOnceTheServicesAnswered) {
    EnterLevelScreen();
    EXPECT_EQ(store->servicesEnvironments, std::vector<std::string>{"production"});
    // EnterLevelScreen starts the game twice, yet one call is expected: the first start does not
    // get as far as registering products.
    ASSERT_EQ(store->initializeCalls, 1);
    struct Want {
        std::string id;
        engine::ProductType type;
    };
    // The order counts, since the lists are compared index by index and the subscription is picked
    // out below as number 5.
    const std::vector<Want> want = {{"com.tamberlo.quorna_id1", engine::ProductType::Consumable},
                                    {"com.tamberlo.quorna_id2", engine::ProductType::Consumable},
                                    {"com.tamberlo.quorna_id3", engine::ProductType::Consumable},
                                    {"com.tamberlo.quorna_id4", engine::ProductType::Consumable},
                                    {"nonconsumable", engine::ProductType::NonConsumable},
                                    {"subscription", engine::ProductType::Subscription}};
    ASSERT_EQ(store->registered.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(store->registered[i].id, want[i].id);
        EXPECT_EQ(store->registered[i].type, want[i].type);
    }
    const engine::ProductDefinition& sub = store->registered[5];
    EXPECT_EQ(sub.StoreSpecificId("AppleAppStore"), GameSettings::Get().appleSubscriptionId);
    EXPECT_EQ(sub.StoreSpecificId("GooglePlay"), GameSettings::Get().googlePlaySubscriptionId);
    // If both settings were equal, the two checks above would pass even with the stores'
    // identifiers swapped.
    EXPECT_NE(GameSettings::Get().appleSubscriptionId,
              GameSettings::Get().googlePlaySubscriptionId);
}

TEST_F(ScriptedStoreTest, TheSubscriptionsStoreIdentifiersAreSettings) {
    // The settings must be in place before the level screen is entered, because the identifiers
    // are handed over when the products are registered.
    UseSettings(R"({"appleSubscriptionId": "org.x.apple", "googlePlaySubscriptionId": "org.x.g"})");
    EnterLevelScreen();
    ASSERT_EQ(store->registered.size(), 6u);
    EXPECT_EQ(store->registered[5].StoreSpecificId("AppleAppStore"), "org.x.apple");
    EXPECT_EQ(store->registered[5].StoreSpecificId("GooglePlay"), "org.x.g");
}

TEST_F(ScriptedStoreTest, OnlyAnExactPackIdentifierCreditsAndEveryPurchaseCompletes) {
    struct Case {
        std::string id;
        int coins;
    };
    // Besides the real packs there are near misses: a capital Q, all capitals, a trailing space
    // and an empty string. Each must credit 0, so a comparison that ignores case or trims would
    // fail here. Complete adds an identifier the store doesn't know to its catalogue, so these
    // also reach ProcessPurchase.
    const std::vector<Case> cases = {{"com.tamberlo.quorna_id1", 300},
                                     {"com.tamberlo.quorna_id2", 1500},
                                     {"com.tamberlo.quorna_id3", 3000},
                                     {"com.tamberlo.quorna_id4", 9000},
                                     {"com.tamberlo.Quorna_id4", 0},
                                     {"COM.TAMBERLO.QUORNA_ID1", 0},
                                     {"com.tamberlo.quorna_id4 ", 0},
                                     {"nonconsumable", 0},
                                     {"subscription", 0},
                                     {"", 0}};
    EnterLevelScreen();
    store->BecomeReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Closed by hand, or the dialog from an earlier pack would still be open when a case that
        // credits nothing is checked.
        run->Find("name=PurchaseYesPanel")->SetActive(false);
        int before = Saved().coins;
        // Kept so that a purchase worth nothing can be shown to leave the label's text alone as
        // well as the save.
        std::string label = TextOf("name=coinsText");
        EXPECT_EQ(store->Complete(c.id), engine::PurchaseProcessingResult::Complete);
        EXPECT_EQ(Saved().coins, before + c.coins);
        EXPECT_EQ(IsOpen("PurchaseYesPanel"), c.coins > 0);
        EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
        EXPECT_EQ(TextOf("name=coinsText"), c.coins > 0 ? std::to_string(before + c.coins) : label);
    }
    // 14010 in all: the credits add up over the loop, and the six cases worth 0 left no trace.
    EXPECT_EQ(Saved().coins, 210 + 300 + 1500 + 3000 + 9000);
}

TEST_F(ScriptedStoreTest, BeforeReadinessAndForAProductNotOnSaleTheErrorDialogOpensInstead) {
    EnterLevelScreen();
    Purchaser* p = Store();
    p->BuyKon1();
    EXPECT_TRUE(IsOpen("PurchaseErrorPanel"));
    EXPECT_TRUE(store->initiated.empty());

    // The offers are edited before BecomeReady, which copies them into the catalogue. Index 1 is
    // changed before index 2 is erased; the erasure moves pack four down to index 2 but leaves
    // index 1 where it was.
    store->offers[1].available = false;              // pack 2 not on sale now
    store->offers.erase(store->offers.begin() + 2);  // pack 3 unknown to the store
    store->BecomeReady();
    // Ready even though one pack is missing and another is not on sale: readiness concerns the
    // store, while each purchase checks its own product.
    EXPECT_TRUE(p->IsInitialized());
    EXPECT_EQ(PriceLabels()[0], "for US$ 23");
    EXPECT_EQ(PriceLabels()[2], "…") << "a pack the store lacks keeps the scene's label";
    for (auto buy : {&Purchaser::BuyKon2, &Purchaser::BuyKon3}) {
        // Closed before each call, so an open dialog can have come from this purchase alone.
        run->Find("name=PurchaseErrorPanel")->SetActive(false);
        (p->*buy)();
        EXPECT_TRUE(IsOpen("PurchaseErrorPanel"));
    }
    EXPECT_TRUE(store->initiated.empty());
    run->Find("name=PurchaseErrorPanel")->SetActive(false);
    p->BuyKon4();
    p->BuySubscription();
    // InitiatePurchase does no more than note the identifier, so the list holds exactly the
    // purchases that got through to the store, in order. No result follows until the test gives
    // one.
    EXPECT_EQ(store->initiated,
              (std::vector<std::string>{"com.tamberlo.quorna_id4", "subscription"}));
    EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));

    // A cancelled or failed purchase shows nothing and credits nothing.
    store->Cancel("com.tamberlo.quorna_id4");
    EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
    EXPECT_FALSE(IsOpen("PurchaseYesPanel"));
    EXPECT_EQ(Saved().coins, 210);
}

TEST_F(ScriptedStoreTest, AFailedInitialisationKeepsTheScenesLabelsAndTheStoreNotReady) {
    EnterLevelScreen();
    // The failure arrives through the listener after the scene is up, so the labels had their
    // scene text by then and must keep it.
    store->FailInitialization(engine::InitializationFailureReason::PurchasingUnavailable);
    EXPECT_FALSE(Store()->IsInitialized());
    EXPECT_EQ(PriceLabels(), std::vector<std::string>(4, "…"));
}

TEST_F(ScriptedStoreTest, RestoreAsksTheAppleStoreOnAnApplePhoneOrAMacOnly) {
    struct Case {
        engine::RuntimePlatform platform;
        bool ready;
        int restores;
    };
    // The third case has the right platform but a store that isn't ready, and the first two the
    // reverse. Both conditions must hold before a restore is asked for.
    for (const Case& c : {Case{engine::RuntimePlatform::Android, true, 0},
                          Case{engine::RuntimePlatform::LinuxPlayer, true, 0},
                          Case{engine::RuntimePlatform::IPhonePlayer, false, 0},
                          Case{engine::RuntimePlatform::IPhonePlayer, true, 1},
                          Case{engine::RuntimePlatform::OSXPlayer, true, 1}}) {
        EnterLevelScreen();
        if (c.ready) store->BecomeReady();
        // One scripted store serves all five cases, so its counter would otherwise carry over from
        // the case before.
        store->restoreCalls = 0;
        // The platform is process-wide and stays set from one case to the next. The base TearDown
        // puts LinuxPlayer back for the tests that follow.
        engine::Application::SetPlatform(c.platform);
        Store()->RestorePurchases();
        EXPECT_EQ(store->restoreCalls, c.restores) << int(c.platform) << " ready " << c.ready;
    }
}

TEST_F(ScriptedStoreTest, ACreditTheSaveCannotTakeIsNotCompletedAndShowsNoSuccess) {
    EnterLevelScreen();
    store->BecomeReady();
    // The save cannot be written at the moment (its folder is gone from under the game).
    const std::string savePath = SavesXMLLogic::path;
    // No folder named "gone" is ever created, so the write fails while the real save stays intact
    // in its own place.
    SavesXMLLogic::path = (dataDir / "gone" / "save.atgame").string();
    auto result = store->Complete(Purchaser::kon1);
    // Put back before the checks, since Saved() reads through this same static path and would
    // otherwise look in the missing folder.
    SavesXMLLogic::path = savePath;
    // Pending tells the store that the purchase isn't settled. Complete would close it with the
    // 300 coins never saved.
    EXPECT_EQ(result, engine::PurchaseProcessingResult::Pending);
    EXPECT_FALSE(IsOpen("PurchaseYesPanel"));
    EXPECT_EQ(Saved().coins, 210);
}

}  // namespace
}  // namespace storetest
