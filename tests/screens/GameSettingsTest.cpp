// The settings file of the content folder: what it sets, what a broken one leaves, and what the
// log says of one put in the player's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Scripts/GameSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        file =
            fs::temp_directory_path() / ("quorna-settings-" + std::to_string(getpid()) + ".json");
    }
    void TearDown() override { fs::remove_all(file); }
    void Write(const std::string& text) { std::ofstream(file) << text; }
    fs::path file;
};

TEST_F(GameSettingsTest, AFileSetsWhatItNamesAndLeavesTheRest) {
    Write(R"({"gpURL": "org.example.words", "indexLevel": 25,
              "storePageLink": "https://store.example.net/app?id="})");
    GameSettings s = GameSettings::Load(file.string());
    GameSettings defaults;
    EXPECT_EQ(s.gpURL, "org.example.words");
    EXPECT_EQ(s.indexLevel, 25);
    EXPECT_EQ(s.storePageLink, "https://store.example.net/app?id=");
    // The file does not name this setting, so it must still equal the default.
    EXPECT_EQ(s.developerPageLink, defaults.developerPageLink);
}

// No link ships: a page that does not exist is not one to send a player to. A link that is set
// counts only when the system may be asked to open it.
TEST_F(GameSettingsTest, NoLinkShipsAndALinkCountsOnlyWhenItCanBeOpened) {
    GameSettings defaults;
    EXPECT_EQ(defaults.storePageLink, "");
    EXPECT_EQ(defaults.developerPageLink, "");
    EXPECT_FALSE(defaults.StorePageSet());
    EXPECT_FALSE(defaults.DeveloperPageSet());
    struct Case {
        const char* json;
        bool store, developer;
    } cases[] = {
        {R"({"storePageLink": "https://apps.example.net/details?id=",
             "developerPageLink": "https://apps.example.net/dev?id=Quorna"})",
         true, true},
        {R"({"developerPageLink": "https://apps.example.net/dev?id=Quorna"})", false, true},
        {R"({"storePageLink": "javascript:alert(1)//", "developerPageLink": "file:///etc/passwd"})",
         false, false},
        {R"({"developerPageLink": "https://apps.example.net/a b"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Write(c.json);
        GameSettings s = GameSettings::Load(file.string());
        EXPECT_EQ(s.StorePageSet(), c.store);
        EXPECT_EQ(s.DeveloperPageSet(), c.developer);
    }
}

TEST_F(GameSettingsTest, TheAdvertKeyTestModeAndTimingsComeFromTheFile) {
    GameSettings defaults;
    EXPECT_EQ(defaults.adAppKey.size(), 48u);
    // Together with the length check this pins the default to exactly 48 lower-case hexadecimal
    // digits.
    EXPECT_EQ(defaults.adAppKey.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(defaults.adTestMode);
    // Zero, a fraction and a negative number are among the values, so a loader that took 0 for
    // "not set", rounded 0.5 or refused -1 would fail below.
    Write(R"({"adAppKey": "k", "adTestMode": true, "adLoadSeconds": 0, "adRetrySeconds": 0.5,
              "adFailLoads": -1, "adCloseSeconds": 1, "adRewardedSeconds": 2,
              "adExpirySeconds": 60})");
    GameSettings s = GameSettings::Load(file.string());
    EXPECT_EQ(s.adAppKey, "k");
    EXPECT_TRUE(s.adTestMode);
    EXPECT_EQ(s.adLoadSeconds, 0);
    EXPECT_EQ(s.adRetrySeconds, 0.5);
    EXPECT_EQ(s.adFailLoads, -1);
    EXPECT_EQ(s.adCloseSeconds, 1);
    EXPECT_EQ(s.adRewardedSeconds, 2);
    EXPECT_EQ(s.adExpirySeconds, 60);
}

TEST_F(GameSettingsTest, MissingBrokenOrMistypedSettingsKeepTheDefaults) {
    GameSettings defaults;

    EXPECT_EQ(GameSettings::Load(file.string()).gpURL, defaults.gpURL);  // no file

    struct Case {
        const char* text;
        bool logged;
    };
    for (Case c : {Case{"{not json", true}, Case{"[1, 2]", true},
                   Case{R"({"indexLevel": "ten", "gpURL": 5})", true}}) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        Write(c.text);
        GameSettings s = GameSettings::Load(file.string());
        EXPECT_EQ(s.indexLevel, defaults.indexLevel);
        EXPECT_EQ(s.gpURL, defaults.gpURL);
        EXPECT_EQ(!engine::Log::Entries().empty(), c.logged);
    }
}

// The save is in the player's folder, so a player puts settings.json there too: the game says
// that it reads the content folder's, and where that is.
TEST_F(GameSettingsTest, ASettingsFileInThePlayersFolderIsNamedInTheLogAsNotRead) {
    const fs::path base =
        fs::temp_directory_path() / ("quorna-folders-" + std::to_string(getpid()));
    const fs::path player = base / "player", content = base / "content";
    fs::create_directories(player);
    fs::create_directories(content);
    std::ofstream(content / "settings.json") << R"({"indexLevel": 3})";
    engine::Application::SetPersistentDataPath(player.string());
    engine::Application::SetDataPath(content.string());
    for (bool misplaced : {false, true}) {
        SCOPED_TRACE(misplaced ? "a file in the player's folder" : "none there");
        if (misplaced) std::ofstream(player / "settings.json") << R"({"indexLevel": 7})";
        engine::Log::Clear();
        GameSettings::Reset();
        EXPECT_EQ(GameSettings::Get().indexLevel, 3);
        const std::string said =
            (player / "settings.json").string() +
            " is not read: the settings are read from the content folder, as " +
            (content / "settings.json").string();
        EXPECT_EQ(engine::Log::Contains(said), misplaced);
    }
    GameSettings::Reset();
    engine::Application::SetPersistentDataPath("");
    engine::Application::SetDataPath("");
    fs::remove_all(base);
}

// A value out of its range would hold the player (an interstitial whose close button never
// comes), be undefined to convert (1e30 as an integer) or open what is not a web page: each is
// logged by name and keeps its default, and the other values of the file still count.
TEST_F(GameSettingsTest, AValueOutOfItsRangeIsLoggedAndKeepsItsDefault) {
    const GameSettings d;
    struct Case {
        const char* json;
        const char* key;
        std::function<bool(const GameSettings&)> isDefault;
    };
    const Case cases[] = {
        {R"("adCloseSeconds": 1e9)", "adCloseSeconds",
         [&](const GameSettings& s) { return s.adCloseSeconds == d.adCloseSeconds; }},
        {R"("adCloseSeconds": -1)", "adCloseSeconds",
         [&](const GameSettings& s) { return s.adCloseSeconds == d.adCloseSeconds; }},
        {R"("adFailLoads": 1e30)", "adFailLoads",
         [&](const GameSettings& s) { return s.adFailLoads == d.adFailLoads; }},
        {R"("adFailLoads": -1e30)", "adFailLoads",
         [&](const GameSettings& s) { return s.adFailLoads == d.adFailLoads; }},
        {R"("adFailLoads": 2.5)", "adFailLoads",
         [&](const GameSettings& s) { return s.adFailLoads == d.adFailLoads; }},
        {R"("indexLevel": 99999999999)", "indexLevel",
         [&](const GameSettings& s) { return s.indexLevel == d.indexLevel; }},
        {R"("indexLevel": -3)", "indexLevel",
         [&](const GameSettings& s) { return s.indexLevel == d.indexLevel; }},
        {R"("adLoadSeconds": 1e300)", "adLoadSeconds",
         [&](const GameSettings& s) { return s.adLoadSeconds == d.adLoadSeconds; }},
        {R"("adRetrySeconds": -0.5)", "adRetrySeconds",
         [&](const GameSettings& s) { return s.adRetrySeconds == d.adRetrySeconds; }},
        {R"("adRewardedSeconds": 86400)", "adRewardedSeconds",
         [&](const GameSettings& s) { return s.adRewardedSeconds == d.adRewardedSeconds; }},
        {R"("adExpirySeconds": 0)", "adExpirySeconds",
         [&](const GameSettings& s) { return s.adExpirySeconds == d.adExpirySeconds; }},
        {R"("adTestMode": 1)", "adTestMode",
         [&](const GameSettings& s) { return s.adTestMode == d.adTestMode; }},
        {R"("storePageLink": "file:///etc/passwd?id=")", "storePageLink",
         [&](const GameSettings& s) { return s.storePageLink == d.storePageLink; }},
        {R"("developerPageLink": "javascript:void")", "developerPageLink",
         [&](const GameSettings& s) { return s.developerPageLink == d.developerPageLink; }},
        {R"("gpURL": "org.x&rm -rf")", "gpURL",
         [&](const GameSettings& s) { return s.gpURL == d.gpURL; }},
        {R"("appleSubscriptionId": "")", "appleSubscriptionId",
         [&](const GameSettings& s) { return s.appleSubscriptionId == d.appleSubscriptionId; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Log::Clear();
        // A sound value beside it, which still counts.
        const bool witness = std::string(c.key) != "gpURL";
        Write(std::string("{") + c.json + (witness ? R"(, "gpURL": "org.ok.game"})" : "}"));
        GameSettings s = GameSettings::Load(file.string());
        EXPECT_TRUE(c.isDefault(s));
        EXPECT_TRUE(engine::Log::Contains(std::string("settings.json: ") + c.key)) << c.key;
        if (witness) {
            EXPECT_EQ(s.gpURL, "org.ok.game");
        }
    }
    // The edges of a range are in it.
    Write(R"({"adCloseSeconds": 30, "adFailLoads": -1, "indexLevel": 0, "adExpirySeconds": 1})");
    GameSettings edges = GameSettings::Load(file.string());
    EXPECT_EQ(edges.adCloseSeconds, 30);
    EXPECT_EQ(edges.adFailLoads, -1);
    EXPECT_EQ(edges.indexLevel, 0);
    EXPECT_EQ(edges.adExpirySeconds, 1);
}

// The file is bounded before it is read: a huge one (or something that is not a file at all) is
// not read into memory, and the defaults stay.
TEST_F(GameSettingsTest, AFileTooLargeOrNotAFileIsNotReadAndTheDefaultsStay) {
    const GameSettings d;
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a few bytes over the bound",
         [&] {
             std::ofstream out(file);
             out << R"({"gpURL": "org.big.game", "pad": ")"
                 << std::string(GameSettings::kMaxFileBytes, 'x') << R"("})";
         }},
        {"a directory", [&] { fs::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        fs::remove_all(file);
        c.make();
        GameSettings s = GameSettings::Load(file.string());
        EXPECT_EQ(s.gpURL, d.gpURL);
        EXPECT_TRUE(engine::Log::Contains("settings.json")) << c.name;
    }
    fs::remove_all(file);
    // Just under the bound still reads.
    {
        std::ofstream out(file);
        const std::string head = R"({"gpURL": "org.big.game", "pad": ")";
        out << head << std::string(GameSettings::kMaxFileBytes - head.size() - 2, 'x') << R"("})";
    }
    EXPECT_EQ(GameSettings::Load(file.string()).gpURL, "org.big.game");
}

}  // namespace
