// quorna-save stats prints a player's statistics, counting what the save holds that the player's
// file has not seen yet (a game stopped in between), without writing anything.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Scripts/PlayerFile.h"
#include "Scripts/PlayerStats.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {

// The tool's output; popen waits for exactly the process it started.
std::string RunTool(const std::string& args, int& code) {
    std::string out;
    FILE* p = popen((std::string(QUORNA_SAVE_TOOL) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    code = WEXITSTATUS(pclose(p));
    return out;
}

TEST(StatsToolTest, PrintsTheFiguresWithWhatTheSaveHoldsBeyondThem) {
    fs::path dir = fs::temp_directory_path() / ("quorna-stats-tool-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveValue save;
    save.progress_ended_levels[5] = 2;
    PlayerStats stats;
    stats.Look(SavesValuesData(save));
    stats.languages[0].shuffles = 4;
    PlayerFile::path = (dir / "player.json").string();
    ASSERT_TRUE(stats.Save());
    PlayerFile::path.clear();
    // Two words and their coins reached the save after the statistics were written.
    save.indexSolvedWords[5].Add(0);
    save.indexSolvedWords[5].Add(3);
    save.coins += 6;
    ASSERT_TRUE(engine::platform::Files::Replace((dir / "save.atgame").string(),
                                                 SavesValuesData(save).Serialize())
                    .Ok());
    const auto before = fs::last_write_time(dir / "player.json");

    int code = -1;
    std::string out = RunTool("stats " + dir.string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("de                 42        2        0        0        0"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("en                  0        0        0        0        4"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("coins earned 6\n"), std::string::npos) << out;
    EXPECT_EQ(fs::last_write_time(dir / "player.json"), before) << "the tool only reads";

    EXPECT_NE(RunTool("stats", code).find("FOLDER"), std::string::npos);
    EXPECT_NE(code, 0);
    fs::remove_all(dir);
}

}  // namespace
