// The player's own file: sections written one at a time keep the others, a file that does not
// read falls back to its last good copy, and what a newer build wrote is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scripts/PlayerFile.h"
#include "Scripts/PlayerSettings.h"

namespace fs = std::filesystem;

namespace {

class PlayerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorna-player-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        PlayerFile::path = (dir / "player.json").string();
    }
    void TearDown() override {
        PlayerFile::path.clear();
        fs::remove_all(dir);
    }
    static std::string Text(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(PlayerFileTest, SectionsAreWrittenAloneAndUnknownOnesStay) {
    EXPECT_TRUE(PlayerFile::Section("stats").empty()) << "no file yet";
    // A section of a feature this build does not know, from a later build.
    std::ofstream(dir / "player.json") << R"({"version": 1, "daily": {"streak": 4}})";
    ASSERT_TRUE(PlayerFile::WriteSection("stats", {{"coinsEarned", 9}}));
    PlayerSettings s;
    s.highContrast = true;
    ASSERT_TRUE(s.Save());

    nlohmann::json all = PlayerFile::Load();
    EXPECT_EQ(all["version"], PlayerFile::kVersion);
    EXPECT_EQ(all["daily"]["streak"], 4);
    EXPECT_EQ(all["stats"]["coinsEarned"], 9);
    EXPECT_TRUE(PlayerSettings::Load().highContrast);
    // The copy beside it is the file as it was before the last write.
    auto copy = nlohmann::json::parse(Text(dir / "player.json.bak"));
    EXPECT_EQ(copy["stats"]["coinsEarned"], 9);
    EXPECT_FALSE(copy.contains("settings"));
}

TEST_F(PlayerFileTest, AFileThatDoesNotReadFallsBackToItsGoodCopy) {
    ASSERT_TRUE(PlayerFile::WriteSection("stats", {{"coinsEarned", 1}}));
    ASSERT_TRUE(PlayerFile::WriteSection("stats", {{"coinsEarned", 2}}));
    for (const char* damage : {"{\"version\": 1, \"sta", "", "[1, 2]", "{\"stats\": {}}"}) {
        std::ofstream(dir / "player.json", std::ios::trunc) << damage;
        EXPECT_EQ(PlayerFile::Section("stats")["coinsEarned"], 1) << damage;
    }
    // A write over a damaged file keeps the good copy as it was.
    ASSERT_TRUE(PlayerFile::WriteSection("stats", {{"coinsEarned", 3}}));
    EXPECT_EQ(nlohmann::json::parse(Text(dir / "player.json.bak"))["stats"]["coinsEarned"], 1);
    EXPECT_EQ(PlayerFile::Section("stats")["coinsEarned"], 3);
}

TEST_F(PlayerFileTest, ANewerVersionIsKept) {
    std::ofstream(dir / "player.json") << R"({"version": 7, "stats": {"coinsEarned": 5}})";
    ASSERT_TRUE(PlayerFile::WriteSection("settings", {{"highContrast", false}}));
    EXPECT_EQ(PlayerFile::Load()["version"], 7);
    EXPECT_EQ(PlayerFile::Section("stats")["coinsEarned"], 5);
}
}  // namespace
