// Test support: the steps the save peer also understands ("add dopsmall 2 5", "deleteprogress
// 3", ...), played on the game's own SaveValue through the real save file, and a folder of its
// own for each test's save file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Saves/SaveValue.h"

namespace savetest {

// Plays `script` (one step a line) from the new record and leaves the result in the save file.
// deleteprogress goes through SaveValue::DeleteProgress, so through a load and a save.
SaveValue Play(const std::string& script);

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A fresh folder as the persistent data directory, the log quiet and cleared.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path SavePath() const { return dir / "save.atgame"; }

    std::filesystem::path dir;
};

}  // namespace savetest
