// The coin store in the level scene with the desktop store behind it: readiness and the price
// labels, the error dialog, buying a pack on the sheet, products that grant nothing, and the
// store started again when the level screen is entered again.
#include "Scripts/MainLogic.h"
#include "Scripts/WindowPanel/PurchasePanelWindow.h"
#include "StoreFixture.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/PurchaseSheet.h"
#include "engine/purchase/StoreCatalogue.h"

namespace storetest {
namespace {

// What PriceLabels() returns in English once the store is ready, in the order of BuyKon1 to
// BuyKon4: the language's prefix, a space and the catalogue's price.
const std::vector<std::string> kEnglishPrices = {"for $0.99", "for $3.99", "for $6.99",
                                                 "for $16.99"};
// The placeholders the scene itself puts in the four labels. They stay for as long as the store
// has not become ready, so finding them shows that no price has been filled in.
const std::vector<std::string> kScenePrices(4, "…");

// False both when no sheet object is found and when one exists but it or a parent is inactive, so
// callers need not know whether a sheet has been made yet.
bool SheetOpen(engine::GameRunner& run) {
    engine::GameObject* sheet = run.Find("name=PurchaseSheet");
    return sheet && sheet->ActiveInHierarchy();
}

TEST_F(StoreTest, ReadinessFillsThePriceLabelsAndBeforeItAPackOpensTheErrorDialogOnly) {
    // The delay has to outlast entering the level and opening the packs, because the checks up to
    // the error dialog need a store that is still not ready.
    UseCatalogue({{"readyDelaySeconds", 6}});
    EnterLevelScreen(0, 0.5);
    OpenFirstLevel();
    OpenPacks();
    EXPECT_FALSE(Store()->IsInitialized());
    EXPECT_EQ(PriceLabels(), kScenePrices);

    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    run->Wait(0.5);
    EXPECT_TRUE(IsOpen("PurchaseErrorPanel"));
    EXPECT_FALSE(SheetOpen(*run));
    EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/Title"), "ERROR");
    EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/Body"), "Purchase request error");
    EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/OkButton"), "OK");
    ASSERT_TRUE(run->Tap("path=Canvas/PurchaseErrorPanel/Window/OkButton"));
    run->Wait(0.5);
    EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
    // 210 is the balance these tests start from; a request refused before readiness must leave it
    // alone.
    EXPECT_EQ(Saved().coins, 210);

    // With the two half-second waits above this makes 4 seconds, so at least 2 of the 6 must
    // already have gone by while the level was entered and opened. Shortening those steps would
    // call for a longer wait here.
    run->Wait(3);
    EXPECT_TRUE(Store()->IsInitialized());
    EXPECT_EQ(PriceLabels(), kEnglishPrices);
}

// Follows one purchase through the sheet, the save file, the label, the dialog and the ledger,
// then a cancelled and a repeated one. The amounts build on each other: 210 + 9000 = 9210, and
// 9210 + 300 = 9510.
TEST_F(StoreTest, PackFourOnTheSheetAddsExactly9000BeforeTheSuccessDialogOpens) {
    UseCatalogue();
    EnterLevelScreen();
    OpenFirstLevel();
    OpenPacks();
    ASSERT_TRUE(run->Tap("name=BuyKon4"));
    ASSERT_TRUE(SheetOpen(*run));
    EXPECT_EQ(TextOf("path=StoreLayer/PurchaseSheet/Sheet/Price"), "$16.99");
    EXPECT_EQ(Saved().coins, 210) << "nothing before Buy";

    // The success dialog opens within the Buy's frame; the coins are in the file by then.
    engine::GameObject* yes = run->Find("name=PurchaseYesPanel");
    // Stays -1 if the success dialog is not yet open when the watcher runs, so a dialog that opens
    // a frame late fails the check as surely as a wrong balance does.
    int coinsWhenOpened = -1;
    auto* watcher = run->Find("name=StoreSheetBuy")->GetComponent<engine::Button>();
    // The watcher joins the button's own listeners and has to run after the one that completes the
    // purchase, or it would find the dialog closed. It reads the balance through Saved(), so it
    // sees the file and not the label. It holds references to locals of this test, so the button
    // must not be clicked once the test body has ended; the second Buy below runs it again,
    // harmlessly, as its result is checked before that.
    watcher->onClick.AddListener([&] {
        if (yes->ActiveSelf()) coinsWhenOpened = Saved().coins;
    });
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    EXPECT_EQ(coinsWhenOpened, 9210);
    EXPECT_EQ(Saved().coins, 9210);
    EXPECT_EQ(TextOf("name=coinsText"), "9210");
    EXPECT_TRUE(IsOpen("PurchaseYesPanel"));
    run->Wait(0.5);
    EXPECT_EQ(TextOf("path=Canvas/PurchaseYesPanel/Window/Title"), "SUCCESS");
    EXPECT_EQ(TextOf("path=Canvas/PurchaseYesPanel/Window/Body"), "Thank you for your purchase");
    ASSERT_EQ(Ledger().size(), 1u);
    EXPECT_TRUE(Ledger()[0].finished);

    // A consumable sells again; a cancelled one changes nothing.
    ASSERT_TRUE(run->Tap("path=Canvas/PurchaseYesPanel/Window/OkButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetCancel"));
    run->Wait(0.2);
    // Cancelling is neither a success nor an error, so neither dialog may appear.
    EXPECT_FALSE(IsOpen("PurchaseYesPanel"));
    EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    // 300 more than after the first purchase: the cancelled attempt in between added nothing.
    EXPECT_EQ(Saved().coins, 9510);
    EXPECT_EQ(TextOf("name=coinsText"), "9510");
}

TEST_F(StoreTest, AHintTheCoinsDoNotCoverOpensThePacksAndABoughtPackPaysForIt) {
    UseCatalogue();
    EnterLevelScreen();
    // 50 is less than the hint's price of 60, which shows at the end of the test as 350 - 290.
    WriteSave([](SaveValue& s) { s.coins = 50; });
    OpenFirstLevel();
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("text=one square"));
    run->Wait(0.5);
    EXPECT_TRUE(IsOpen("PurchasePanel"));
    EXPECT_FALSE(IsOpen("HintPanel"));
    // The refused hint takes nothing, not even part of its price; the purchase below therefore
    // gives 50 + 300 = 350.
    EXPECT_EQ(Saved().coins, 50);
    EXPECT_EQ(TextOf("path=Canvas/PurchasePanel/Window/panelText"), "GET COINS");
    EXPECT_EQ(TextOf("name=BuyKon1"), "for $0.99");

    ASSERT_TRUE(run->Tap("name=BuyKon1"));
    ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
    EXPECT_EQ(Saved().coins, 350);
    EXPECT_EQ(TextOf("name=coinsText"), "350");
    // Both dialogs close; the hint can be paid for now.
    ASSERT_TRUE(run->Tap("path=Canvas/PurchaseYesPanel/Window/OkButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("path=Canvas/PurchasePanel/Window/CloseButton"));
    run->Wait(0.5);
    EXPECT_FALSE(IsOpen("PurchasePanel"));
    ASSERT_TRUE(run->Tap("name=HintButton"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("text=one square"));
    run->Wait(0.5);
    // 350 - 60 = 290: this time the hint is paid for, and the packs dialog stays closed.
    EXPECT_EQ(Saved().coins, 290);
    EXPECT_FALSE(IsOpen("PurchasePanel"));
}

TEST_F(StoreTest, TheProductsThatGrantNothingCompleteAndCreditNothing) {
    UseCatalogue();
    EnterLevelScreen();
    OpenFirstLevel();
    // Both are called on the purchaser directly through member pointers, with no button in
    // between. The list compiles only while the two methods share one signature.
    for (auto buy : {&Purchaser::BuyNonConsumable, &Purchaser::BuySubscription}) {
        (Store()->*buy)();
        // No frame runs between the call and this check, so the sheet has to open within the call
        // itself.
        ASSERT_TRUE(SheetOpen(*run));
        ASSERT_TRUE(run->Tap("name=StoreSheetBuy"));
        run->Wait(0.3);
        EXPECT_FALSE(IsOpen("PurchaseYesPanel"));
        EXPECT_FALSE(IsOpen("PurchaseErrorPanel"));
    }
    EXPECT_EQ(Saved().coins, 210);
    EXPECT_EQ(TextOf("name=coinsText"), "210");
    ASSERT_EQ(Ledger().size(), 2u);
    // Finished matters even where nothing is granted: an entry left unfinished is taken up again
    // at the next start, as the tests with a stopped game show.
    EXPECT_TRUE(Ledger()[0].finished && Ledger()[1].finished);
}

// Three ways for the start to go wrong: initialization fails, the services fail, or there is no
// catalogue file. Only the services failure still ends with a working store, so that case expects
// prices and the other two expect the placeholders and the error dialog.
TEST_F(StoreTest, AStoreThatCannotGetReadyLeavesTheScenesLabelsAndEveryPackErrs) {
    struct Case {
        nlohmann::json test;
        bool catalogue = true;
    };
    // The last case passes a null JSON value, which shows as "null" in the trace and for which
    // contains() below returns false.
    for (const Case& c : {Case{{{"initializeFailure", true}}}, Case{{{"servicesFailure", true}}},
                          Case{{}, false}}) {
        SCOPED_TRACE(c.test.dump());
        UseCatalogue(c.test);
        // Has to come after UseCatalogue, which puts the file there, and before the level screen
        // starts the store.
        if (!c.catalogue) fs::remove(contentDir / "store.json");
        EnterLevelScreen(0, 1);
        OpenFirstLevel();
        bool servicesOnly = c.test.contains("servicesFailure");
        // A services error is swallowed: purchasing starts all the same.
        EXPECT_EQ(Store()->IsInitialized(), servicesOnly);
        EXPECT_EQ(PriceLabels(), servicesOnly ? kEnglishPrices : kScenePrices);
        // The pack would open the sheet here rather than the error dialog, so the rest does not
        // apply to this case.
        if (servicesOnly) continue;
        OpenPacks();
        ASSERT_TRUE(run->Tap("name=BuyKon2"));
        EXPECT_TRUE(IsOpen("PurchaseErrorPanel"));
        EXPECT_FALSE(SheetOpen(*run));
    }
}

TEST_F(StoreTest, AnUnavailablePackOpensTheErrorDialog) {
    UseCatalogue();
    std::ifstream in(contentDir / "store.json");
    nlohmann::json catalogue = nlohmann::json::parse(in);
    // Indexes count from zero, so entry 2 is the pack behind BuyKon3. The file is parsed in full
    // before it is truncated below, and the temporary stream closes at the end of its statement,
    // so the store finds the complete text.
    catalogue["products"][2]["available"] = false;
    std::ofstream(contentDir / "store.json", std::ios::trunc) << catalogue.dump();
    EnterLevelScreen();
    OpenFirstLevel();
    OpenPacks();
    EXPECT_EQ(PriceLabels(), kEnglishPrices) << "the price shows; the sale does not start";
    ASSERT_TRUE(run->Tap("name=BuyKon3"));
    EXPECT_TRUE(IsOpen("PurchaseErrorPanel"));
    EXPECT_FALSE(SheetOpen(*run));
}

TEST_F(StoreTest, ReenteringTheLevelScreenStartsTheStoreAgainInTheCurrentLanguage) {
    UseCatalogue();
    EnterLevelScreen(0);
    EXPECT_EQ(PriceLabels(), kEnglishPrices);
    engine::StoreController* first = Purchaser::m_StoreController;
    ASSERT_NE(first, nullptr);

    // To the language screen and back in Russian.
    ASSERT_TRUE(run->Tap("name=ChangeLanguage"));
    run->Wait(0.5);
    ASSERT_EQ(Scene(), 0);
    // Both pointers are static and outlive the scene, so leaving it has to clear them; otherwise
    // the next purchaser would start out with the old scene's store.
    EXPECT_EQ(Purchaser::m_StoreController, nullptr);
    EXPECT_EQ(Purchaser::m_StoreExtensionProvider, nullptr);
    ASSERT_TRUE(run->Tap("text=Русский"));
    run->Wait(0.5);
    ASSERT_EQ(Scene(), 1);
    run->Wait(0.3);
    EXPECT_TRUE(Store()->IsInitialized());
    // Only the prefix follows the language; the amounts are the same as in English.
    EXPECT_EQ(PriceLabels(),
              (std::vector<std::string>{"за $0.99", "за $3.99", "за $6.99", "за $16.99"}));
    OpenFirstLevel();
    OpenPacks();
    EXPECT_EQ(TextOf("path=Canvas/PurchasePanel/Window/panelText"), "ЕЩЕ МОНЕТ");
    EXPECT_EQ(TextOf("path=Canvas/PurchasePanel/Window/Pack4/BigText"), "СО ВКУСОМ");
}

TEST_F(StoreTest, TheCoinPackDialogNamesThePacksInEveryLanguage) {
    UseCatalogue();
    // Rows follow the language index, so 2 is Russian and 5 is German; columns are packs 1 to 4.
    // The dialog's whole table is compared with this one, and then the row on display.
    const std::vector<std::string> names[7] = {
        {"SOME COINS", "MORE COINS", "MANY COINS", "FORTUNE"},
        {"BRONZE", "ARGENT", "OR", "FORTUNE"},
        {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "СО ВКУСОМ"},
        {"UNAS MONEDAS", "MÁS MONEDAS", "MUCHAS MONEDAS", "FORTUNA"},
        {"BRONZE", "PRATA", "OURO", "SORTE"},
        {"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"},
        {"BRONZO", "ARGENTO", "ORO", "FORTUNA"}};
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(L);
        EnterLevelScreen(L);
        // The dialogs are switched on directly, without a purchase, so their texts have to come
        // from being shown and not from the outcome of a sale.
        for (const char* panel : {"PurchasePanel", "PurchaseYesPanel", "PurchaseErrorPanel"}) {
            run->Find(std::string("name=") + panel)->SetActive(true);
        }
        run->Frames(1);
        auto* dialog = run->Find("name=PurchasePanel")->GetComponent<PurchasePanelWindow>();
        for (size_t l = 0; l < 7; ++l) EXPECT_EQ(dialog->m_pbBigText[l], names[l]);
        const size_t l = size_t(L);
        std::vector<std::string> shown;
        for (engine::Text* t : dialog->BigText) shown.push_back(t->text);
        EXPECT_EQ(shown, names[l]);
        EXPECT_EQ(dialog->panelText->text, Translation::m_getCoins[l]);
        // The button shows the word in capitals. The conversion goes through UTF-16 because
        // letters outside ASCII take several bytes in UTF-8 and cannot be raised byte by byte.
        const std::string ok =
            engine::Utf16ToUtf8(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[l])));
        EXPECT_EQ(TextOf("path=Canvas/PurchaseYesPanel/Window/Title"), Translation::m_success[l]);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseYesPanel/Window/OkButton"), ok);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseYesPanel/Window/Body"), Translation::thankforbuy[l]);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/Title"), Translation::m_error[l]);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/OkButton"), ok);
        EXPECT_EQ(TextOf("path=Canvas/PurchaseErrorPanel/Window/Body"),
                  Translation::errorforbuy[l]);
        // The prefix is stored without the space: "for" + " $0.99" gives "for $0.99".
        EXPECT_EQ(PriceLabels()[0], Translation::m_pbPricePrefix[l] + " $0.99");
    }
}

TEST_F(StoreTest, AGameStoppedBetweenBuyAndSaveGetsThePackOnceAtTheNextStart) {
    UseCatalogue({{"exitAfterBuy", true}});
    // The results of the taps are not checked: if one misses, the lambda returns normally and
    // EXPECT_EXIT fails because the process did not exit.
    auto buyAndDie = [this] {
        EnterLevelScreen();
        OpenFirstLevel();
        OpenPacks();
        run->Tap("name=BuyKon2");
        run->Tap("name=StoreSheetBuy");
    };
    // The statement runs in a child process, so nothing it changes in memory reaches this one. The
    // checks that follow can rely only on what the child left on disk, the save and the ledger.
    EXPECT_EXIT(buyAndDie(), ::testing::ExitedWithCode(75), "");
    EXPECT_EQ(Saved().coins, 210) << "stopped before the save";
    ASSERT_EQ(Ledger().size(), 1u);
    EXPECT_FALSE(Ledger()[0].finished);

    UseCatalogue();
    // The first start credits the pack, 210 + 1500 = 1710, and marks the entry finished; the
    // second must find it finished and leave the balance at 1710.
    for (int start = 0; start < 2; ++start) {
        EnterLevelScreen();
        EXPECT_EQ(Saved().coins, 1710) << "start " << start;
        if (start == 0) {
            EXPECT_EQ(TextOf("name=coinsText"), "1710");
        }
        EXPECT_TRUE(Ledger().at(0).finished);
    }
}

TEST_F(StoreTest, AnUnfinishedPurchaseFromAKilledGameIsCreditedOnceAtTheNextStart) {
    UseCatalogue();
    // What a game killed between the Buy and its save leaves: the ledger says bought.
    std::ofstream(dataDir / "store-ledger.json") << R"({"next": 2, "transactions": [
        {"id": "desktop-1", "product": "com.tamberlo.quorna_id1", "state": "bought"}]})";
    // The first start adds the 300 of pack one to 210 and opens the success dialog. The two after
    // it must neither credit again nor show the dialog, since the entry is finished by then.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        EnterLevelScreen();
        EXPECT_EQ(Saved().coins, 510);
        ASSERT_EQ(Ledger().size(), 1u);
        EXPECT_TRUE(Ledger()[0].finished);
        EXPECT_EQ(IsOpen("PurchaseYesPanel"), start == 0);
    }
}

// The sheet looks like a platform's payment sheet; it must not pass for one.
TEST_F(StoreTest, TheSheetSaysInThePlayersLanguageThatItIsATestStore) {
    UseCatalogue();
    struct Case {
        int language;
        const char *title, *buy, *notice;
    } cases[] = {
        {0, "300 coins", "Buy", "This is a test store: no money is charged."},
        {2, "300 монет", "Купить", "Это тестовый магазин: деньги не списываются."},
        {5, "300 Münzen", "Kaufen", "Dies ist ein Testshop: Es wird kein Geld abgebucht."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EnterLevelScreen(c.language);
        OpenFirstLevel();
        OpenPacks();
        ASSERT_TRUE(run->Tap("name=BuyKon1"));
        ASSERT_TRUE(SheetOpen(*run));
        EXPECT_EQ(TextOf("path=StoreLayer/PurchaseSheet/Sheet/TestStore"), c.notice);
        EXPECT_EQ(TextOf("path=StoreLayer/PurchaseSheet/Sheet/Title"), c.title);
        EXPECT_EQ(TextOf("name=StoreSheetBuy"), c.buy);
        EXPECT_EQ(TextOf("path=StoreLayer/PurchaseSheet/Sheet/Price"), "$0.99");
        // Cancelling ends each round without a purchase before the next language starts.
        ASSERT_TRUE(run->Tap("name=StoreSheetCancel"));
    }
}

// What ships sells for real-looking prices and nothing else; the tester's switches come from a
// file of their own beside the catalogue.
TEST_F(StoreTest, TheShippedCatalogueHasNoTestersSwitchesAndAFileBesideItAddsThem) {
    const fs::path shipped = fs::path(QUORNA_SOURCE_DIR) / "content/store.json";
    EXPECT_FALSE(nlohmann::json::parse(std::ifstream(shipped)).contains("test"));
    std::string error;
    auto plain = engine::StoreCatalogue::Load(shipped.string(), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->initializeFailure || plain->servicesFailure || plain->exitAfterBuy);
    EXPECT_FALSE(plain->PurchaseFails(Purchaser::kon1));
    // As many as the four coin packs and the two products that grant nothing.
    EXPECT_EQ(plain->products.size(), 6u);

    // The copy gets a folder of its own, so the switches file can lie beside it without touching
    // the shipped content.
    fs::create_directories(dataDir / "trying");
    fs::copy_file(shipped, dataDir / "trying/store.json");
    std::ofstream(dataDir / "trying" / engine::StoreCatalogue::kSwitchesFile)
        << R"({"failPurchases": "*", "readyDelaySeconds": 2, "exitAfterBuy": true})";
    // Load is given only the catalogue's path and has to find the switches beside it. The "*"
    // names no product, yet it must cover kon1, for which the plain catalogue reported no failure.
    auto trying = engine::StoreCatalogue::Load((dataDir / "trying/store.json").string(), error);
    ASSERT_TRUE(trying) << error;
    EXPECT_TRUE(trying->PurchaseFails(Purchaser::kon1));
    EXPECT_EQ(trying->readyDelaySeconds, 2);
    EXPECT_TRUE(trying->exitAfterBuy);
}

}  // namespace
}  // namespace storetest
