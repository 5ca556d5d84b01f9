// The play screen as a player meets it: the real level scene built by the real builder, a level
// package of the sample content, the save file in a fresh data directory, a fixed clock and a
// seeded random generator, and taps through the runner.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Text.h"
#include "engine/runtime/GameRunner.h"

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A save record with English chosen and the given switches, as a player who has played before.
    static SaveValue Record(bool sound = true, bool rate = false);
    // Writes `save`, builds scene 1 with `level` opened directly, and runs two frames.
    void Open(int level, const SaveValue& save);

    // Hands the open play screen a level of the given English words, as the level loader does
    // with a package's word files, and starts it as level index 9.
    void StartWords(const std::vector<engine::String16>& words);

    // The English words of a sample level, from its plain sources.
    static std::vector<engine::String16> WordsOf(int level);

    // Taps the tiles of `word` slice by slice (the first free tile showing each slice).
    void Spell(const engine::String16& word);
    void TapSlice(const std::string& slice);

    SaveValue Saved();
    std::vector<std::string> RowTexts();
    // Active tiles on the board (not hidden), in child order.
    std::vector<engine::GameObject*> ActiveTiles();
    std::string Text(const std::string& selector);

    std::unique_ptr<engine::GameRunner> run;
    MainLogic* logic = nullptr;
    CreateButtonWithText* board = nullptr;
    AnswerTextPrefPanel* rows = nullptr;
    std::filesystem::path dir;
};
