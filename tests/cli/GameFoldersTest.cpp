// The folders the game reads and writes: a folder named on the command line that cannot work is
// refused before anything runs; without one the game keeps to the desktop's XDG folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

int Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(GameFoldersTest, RefusesAFolderThatCannotHoldTheSaveOrTheContent) {
    clitest::TempDir dir;
    clitest::WriteFile(dir / "file", "not a folder");
    fs::create_directory(dir / "readonly");
    chmod((dir / "readonly").c_str(), 0555);
    fs::create_directory(dir / "unreadable");
    chmod((dir / "unreadable").c_str(), 0333);
    struct Case {
        std::string option, folder, message;
    } cases[] = {
        {"--data-dir", dir / "file", "is not a folder"},
        {"--data-dir", dir / "readonly", "is read-only"},
        {"--data-dir", dir / "unreadable", "cannot be read"},
        {"--data-dir", dir / "file/below", "cannot be"},
        {"--content-dir", dir / "nothing-here", "does not exist"},
        {"--content-dir", dir / "file", "is not a folder"},
    };
    for (const Case& c : cases) {
        clitest::Result r =
            clitest::Run(QUORNA_GAME_BINARY, {"--headless", "--frames", "1", c.option, c.folder});
        EXPECT_EQ(r.code, 2) << c.option << " " << c.folder;
        EXPECT_NE(r.err.find("quorna: " + c.option + " " + c.folder + " " + c.message),
                  std::string::npos)
            << r.err;
    }
    // Nothing was written into the folders it refused.
    EXPECT_TRUE(fs::is_empty(dir / "readonly"));

    // A folder that does not exist yet is made, for its owner alone, and the save lands in it.
    std::string fresh = dir / "new/data";
    clitest::Result r =
        clitest::Run(QUORNA_GAME_BINARY, {"--headless", "--frames", "2", "--data-dir", fresh});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Mode(fresh), 0700);
    EXPECT_EQ(Mode(dir / "new"), 0700);
    EXPECT_TRUE(fs::exists(fresh + "/save.atgame"));
}

// The variables a run sees: everything under a fresh home.
clitest::Environment Home(const clitest::TempDir& dir, std::vector<std::string> more) {
    clitest::Environment env;
    env.drop = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"};
    env.set = {"HOME=" + (dir / "home"), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    env.set.insert(env.set.end(), more.begin(), more.end());
    return env;
}

TEST(GameFoldersTest, KeepsSaveCacheAndRunLogInTheDesktopFolders) {
    clitest::TempDir dir;
    std::string home = dir / "home";
    // An older version's package cache, beside the save.
    fs::create_directories(home + "/.local/share/quorna/AssetBundles");
    clitest::WriteFile(home + "/.local/share/quorna/AssetBundles/level_0", "cached");
    clitest::WriteFile(dir / "s.txt", "frames 2\n");

    // A relative XDG folder does not count; an absolute one does.
    clitest::Result r = clitest::Run(
        QUORNA_GAME_BINARY, {"--script", dir / "s.txt"},
        Home(dir, {"XDG_DATA_HOME=relative/data", "XDG_CACHE_HOME=" + (dir / "cache")}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    EXPECT_TRUE(fs::exists(home + "/.local/share/quorna/save.atgame"));

    EXPECT_FALSE(fs::exists(home + "/.local/share/quorna/AssetBundles"));
    EXPECT_EQ(clitest::ReadFile(dir / "cache/quorna/AssetBundles/level_0"), "cached");
    EXPECT_EQ(Mode(dir / "cache/quorna"), 0700);

    std::string log = home + "/.local/state/quorna/quorna.log";
    EXPECT_EQ(Mode(home + "/.local/state/quorna"), 0700);
    EXPECT_NE(clitest::ReadFile(log).find("cache " + (dir / "cache/quorna")), std::string::npos)
        << clitest::ReadFile(log);

    // The run log stays small: a long one is put aside as .1 when the next run begins.
    clitest::WriteFile(log, std::string(300 * 1024, 'x') + "\n");
    r = clitest::Run(QUORNA_GAME_BINARY, {"--script", dir / "s.txt"}, Home(dir, {}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fs::file_size(log + ".1"), 300u * 1024 + 1);
    EXPECT_LT(fs::file_size(log), 4096u);
    EXPECT_NE(clitest::ReadFile(log).find("quorna "), std::string::npos);
}

}  // namespace
