// The level scene with the coin store in it: the real scene and builders, the desktop store over
// a catalogue of the test's own in a temporary content folder (or a scripted store), the real
// save file and the fixed clock.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>

#include "Scripts/Purchase/Purchaser.h"
#include "engine/core/Application.h"
#include "engine/purchase/Purchasing.h"
#include "engine/purchase/TransactionLedger.h"
#include "tests/screens/ScreensFixture.h"

namespace storetest {

namespace fs = std::filesystem;

class StoreTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine::Purchasing::Install(nullptr);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    // The build's content with the shipped catalogue, its tester's switches replaced by `test`
    // and prices shown as in en_US.
    void UseCatalogue(nlohmann::json test = nlohmann::json::object()) {
        contentDir = dataDir / "content";
        fs::remove_all(contentDir);
        fs::create_directories(contentDir);
        for (const fs::directory_entry& e : fs::directory_iterator(screenstest::ContentDir())) {
            if (e.path().filename() == "store.json") continue;
            fs::create_directory_symlink(e.path(), contentDir / e.path().filename());
        }
        std::ifstream shipped(std::string(QUORNA_SOURCE_DIR) + "/content/store.json");
        nlohmann::json catalogue = nlohmann::json::parse(shipped);
        if (!test.contains("readyDelaySeconds")) test["readyDelaySeconds"] = 0;
        if (!test.contains("locale")) test["locale"] = "en_US";
        catalogue["test"] = test;
        std::ofstream(contentDir / "store.json") << catalogue.dump(2);
    }

    // A player of `language` (who rated already) in the level scene, the store given `wait`
    // seconds to answer.
    void EnterLevelScreen(int language = 0, double wait = 0.2) {
        StartGame();
        WriteSave([&](SaveValue& s) {
            s.lanindex = language;
            s.rate = true;
        });
        StartGame();
        ASSERT_EQ(Scene(), 1);
        WaitForList();
        run->Wait(wait);
    }
    // The first level open and its rules dialog dismissed.
    void OpenFirstLevel() {
        ASSERT_TRUE(run->Tap("name=LevelButton"));
        run->Wait(1.5);
        ASSERT_TRUE(run->Tap("path=Canvas/ReglasPanel/Window/OkButton"));
        run->Wait(0.5);
    }
    void OpenPacks() {
        ASSERT_TRUE(run->Tap("name=CoinsButton"));
        run->Wait(0.5);
    }

    Purchaser* Store() { return Controller()->GetComponent<Purchaser>(); }
    bool IsOpen(const std::string& panel) {
        engine::GameObject* o = run->Find("name=" + panel);
        return o && o->ActiveInHierarchy();
    }
    std::vector<std::string> PriceLabels() {
        std::vector<std::string> out;
        for (engine::Text* t : Store()->constcoins) out.push_back(t ? t->text : "<none>");
        return out;
    }
    std::vector<engine::TransactionLedger::Transaction> Ledger() {
        engine::TransactionLedger l;
        l.Open((dataDir / "store-ledger.json").string());
        return l.All();
    }
};

}  // namespace storetest
