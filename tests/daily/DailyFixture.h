// The level scene with the daily puzzle on a date the test sets, and the moves a player makes on
// it: open it from the list, spell its words by taps, close its dialog.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scripts/DailyPuzzle.h"
#include "Scripts/PlayerFile.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "engine/core/Application.h"
#include "tests/screens/LevelListFixture.h"

namespace dailytest {

namespace fs = std::filesystem;
using Date = engine::Application::LocalDate;

class DailyTest : public screenstest::LevelListTest {
protected:
    void TearDown() override {
        engine::Application::SetToday(std::nullopt);
        LevelListTest::TearDown();
    }

    // A new player of `language` on the level list with `coins`, on `date`.
    void StartOn(Date date, int language = 0, int coins = 210) {
        run.reset();
        // The player's files and the package cache; a test's own folders (content, served) stay.
        for (const auto& e : fs::directory_iterator(dataDir)) {
            if (!e.is_directory() || e.path().filename() == "cache") fs::remove_all(e.path());
        }
        engine::Application::SetToday(date);
        StartGame();
        WriteSave([&](SaveValue& s) {
            s.lanindex = language;
            s.coins = coins;
            s.rate = true;
        });
        Restart(date);
    }
    // The game started again over the same folder, as a new process, on `date`.
    void Restart(Date date) {
        engine::Application::SetToday(date);
        StartGame();
        ASSERT_EQ(Scene(), 1);
        WaitForList();
        run->Wait(0.2);
    }

    DailyPuzzle* Daily() {
        return Controller() ? Controller()->GetComponent<DailyPuzzle>() : nullptr;
    }
    bool IsOpen(const std::string& name) {
        engine::GameObject* o = run->Find("name=" + name);
        return o && o->ActiveInHierarchy();
    }
    void OpenDaily() {
        std::string why;
        ASSERT_TRUE(run->Tap("name=DailyButton", &why)) << why;
        run->Wait(0.5);
    }
    // Spells the day's words with taps, those in `words` (indices 0 to 3), a word at a time.
    void SpellDay(const std::vector<int>& words) {
        for (int w : words) {
            SpellWord(w);
            run->Wait(0.6);
        }
        run->Wait(0.6);
    }
    void CloseDialog() {
        ASSERT_TRUE(run->Tap("path=Canvas/DailyPanel/Window/OkButton"));
        run->Wait(0.5);
    }

    // The coins as the save file holds them, read past everything the game keeps in memory.
    int FileCoins() {
        std::ifstream in(dataDir / "save.atgame", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        auto record = SavesValuesData::Deserialize(bytes, error);
        return record ? record->coins : -1;
    }
    // The daily section of the player's file as it is on disk.
    nlohmann::json DailyFile() {
        std::ifstream in(dataDir / "player.json");
        if (!in) return nlohmann::json::object();
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("daily") ? j["daily"] : nlohmann::json::object();
    }
    std::string LastPaid() {
        auto d = DailyFile();
        return d.contains("lastPaid") && d["lastPaid"].is_string()
                   ? d["lastPaid"].get<std::string>()
                   : "";
    }
};

}  // namespace dailytest
