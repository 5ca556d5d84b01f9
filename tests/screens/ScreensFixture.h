// The real game scenes, built by the real builders, run headless on the fixed clock with a fresh
// player data folder per test and the build's sample content.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/GameScenes.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/GameSettings.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/LevelPrefabComponent.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace screenstest {

namespace fs = std::filesystem;

inline std::string ContentDir() {
    return std::string(QUORNA_BINARY_DIR) + "/data";
}

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop store, as the game's main installs it (a test may put another there).
        engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataDir =
            fs::temp_directory_path() / ("quorna-screens-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        ResetProcessState();
    }

    void TearDown() override {
        run.reset();
        engine::PackageDelivery::SetServerUrl("");
        fs::remove_all(dataDir);
    }

    // What a fresh process starts with; the fields are process-wide.
    void ResetProcessState() {
        Translation::languageindex = 0;
        Translation::LevelIndex = 0;
        Translation::imageindex = -1;
        Translation::fotoIndex = 0;
        Translation::sprite_asset.clear();
        Translation::text_asset.clear();
        CreateButtonWithText::howmanytiles = 0;
        SoundMain::soundStatus = false;
        LevelDirectStart::requestedLevel = -1;
        SavesXMLLogic::path = (dataDir / "save.atgame").string();
        SavesXMLLogic::Restart();
        engine::PackageDelivery::SetServerUrl("");
        engine::PackageDelivery::SetCacheDir((dataDir / "cache").string());
        GameSettings::Reset();
        engine::Log::Clear();
    }

    // Starts the game as the binary does: scene 0 first. A restart is a new runner over the same
    // data folder, with the process-wide state as a new process has it.
    void StartGame() {
        run.reset();
        ResetProcessState();
        engine::GameRunner::Options o;
        o.quietLog = true;
        o.seed = 7;
        o.dataDir = dataDir.string();
        o.contentDir = contentDir.empty() ? ContentDir() : contentDir.string();
        run = std::make_unique<engine::GameRunner>(o);
        ASSERT_EQ(run->StartError(), "");
        run->Register(RegisterGameScenes);
        ASSERT_TRUE(run->LoadScene(0));
        run->Frames(2);
    }

    // The player's record as the file holds it now.
    static SaveValue Saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }
    static void WriteSave(const std::function<void(SaveValue&)>& change) {
        SaveValue s;
        s.LoadSave();
        change(s);
        s.ValueSave();
    }

    int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
    std::string TextOf(const std::string& selector) {
        return run->TextOf(selector).value_or("<none>");
    }

    engine::GameObject* Controller() { return run->Find("name=GameController"); }
    LevelBuild* List() { return Controller() ? Controller()->GetComponent<LevelBuild>() : nullptr; }
    MainLogic* Logic() { return Controller() ? Controller()->GetComponent<MainLogic>() : nullptr; }
    CreateButtonWithText* Board() {
        return Controller() ? Controller()->GetComponent<CreateButtonWithText>() : nullptr;
    }

    // In the level scene: waits for the list to hold all its buttons (one is made per frame).
    void WaitForList() {
        for (int i = 0; i < 120 && List() && int(List()->levels.size()) < List()->colLevel; ++i) {
            run->Frames(1);
        }
        ASSERT_TRUE(List());
        ASSERT_EQ(int(List()->levels.size()), List()->colLevel);
    }

    LevelPrefabComponent* LevelButton(int i) {
        return List()->levels.at(size_t(i))->GetComponent<LevelPrefabComponent>();
    }
    bool Tappable(int i) {
        return List()
            ->levels.at(size_t(i))
            ->GetComponentInChildren<engine::Button>(true)
            ->interactable;
    }

    // Spells word `index` of the level in play by tapping its tiles in slice order.
    void SpellWord(int index) {
        std::vector<PrefabComponents*> tiles;
        for (engine::GameObject* tile : Board()->ListGame) {
            auto* rec = tile->GetComponent<PrefabComponents>();
            if (rec && rec->index == index && !rec->solved && tile->ActiveInHierarchy())
                tiles.push_back(rec);
        }
        std::sort(tiles.begin(), tiles.end(),
                  [](auto* a, auto* b) { return a->hintindex < b->hintindex; });
        std::string seen;
        for (engine::GameObject* tile : Board()->ListGame) {
            auto* rec = tile->GetComponent<PrefabComponents>();
            seen +=
                std::to_string(rec ? rec->index : -9) + (tile->ActiveInHierarchy() ? "a " : "i ");
        }
        ASSERT_FALSE(tiles.empty())
            << "no tiles of word " << index << "; tiles: " << seen << " level "
            << Translation::LevelIndex << " words " << Board()->textingame.size();
        for (PrefabComponents* rec : tiles) {
            engine::Vector2 c = engine::RectTransform::Of(rec->Owner())->Screen().Center();
            run->TapAt(c.x, c.y);
        }
    }

    bool ListOnScreen() {
        engine::Vector3 p = List()->LevelPanelCanvas->Position();
        return p.x == 0 && p.y == 0 && p.z == 0;
    }

    // The two links as a distributor sets them; the build ships none.
    static constexpr const char* kLinkSettings =
        R"({"storePageLink": "https://apps.example.net/details?id=",
            "developerPageLink": "https://apps.example.net/developer?id=Quorna+Games"})";

    // The build's content with a settings file of the test's own beside it.
    void UseSettings(const std::string& json) {
        contentDir = dataDir / "content";
        fs::create_directories(contentDir);
        for (const fs::directory_entry& e : fs::directory_iterator(ContentDir())) {
            fs::create_directory_symlink(e.path(), contentDir / e.path().filename());
        }
        std::ofstream(contentDir / "settings.json") << json;
    }

    fs::path dataDir;
    // Empty: the build's content folder as it is.
    fs::path contentDir;
    std::unique_ptr<engine::GameRunner> run;
};

}  // namespace screenstest
