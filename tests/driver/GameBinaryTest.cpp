// The game binary's own exit codes for scripts, run as a child process that the test waits for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with `args`; its stderr goes to `errFile` (or nowhere), `dropEnv` names
// environment variables the child does not get and `setEnv` ("NAME=value") ones it gets instead.
int RunGame(const std::vector<std::string>& args, const std::string& errFile = "/dev/null",
            std::vector<std::string> dropEnv = {}, std::vector<std::string> setEnv = {}) {
    for (const std::string& e : setEnv) dropEnv.push_back(e.substr(0, e.find('=')));
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (const std::string& name : dropEnv) drop |= entry.rfind(name + "=", 0) == 0;
        if (!drop) env.push_back(*e);
    }
    for (std::string& e : setEnv) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<char*> argv;
    std::string bin = QUORNA_GAME_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

std::string WriteScript(const std::string& name, const std::string& body) {
    fs::path p = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << body;
    return p.string();
}

TEST(GameBinaryTest, ScriptExitCodes) {
    fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data";
    fs::create_directories(data);
    struct Case {
        std::string script;
        int code;
    };
    for (const Case& c : {Case{"frames 3\nwait 0.1\n", 0},
                          Case{"frames 1\ntap name=NoSuchButton\n", 3}, Case{"frames x\n", 2}}) {
        std::string path = WriteScript("s.txt", c.script);
        EXPECT_EQ(
            RunGame({"--headless", "--data-dir", data.string(), "--seed", "7", "--script", path}),
            c.code)
            << c.script;
    }
    EXPECT_EQ(RunGame({"--headless", "--script", "/nonexistent/script.txt"}), 2);
    EXPECT_EQ(RunGame({"--no-such-option"}), 2);
    EXPECT_EQ(RunGame({"--seed", "many"}), 2);
}

TEST(GameBinaryTest, WithoutADisplayTheGameSaysSoAndStops) {
    // A folder of its own: the exit-code test runs the game on its folder at the same time.
    fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data-no-display";
    fs::path err = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "no-display.txt";
    fs::create_directories(data);
    EXPECT_EQ(RunGame({"--data-dir", data.string()}, err.string(),
                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}),
              1);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no display to open the game window on"), std::string::npos) << text;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A script's waits are game time in a window too: the shuffle of the first level's tiles (timed
// steps) goes the same way as headless, so a script passes or fails alike in both.
TEST(GameBinaryTest, AScriptPlaysTheSameInAWindowAsHeadless) {
    fs::path dir = fs::path(QUORNA_BINARY_DIR) / "driver-scripts";
    fs::path dump = dir / "window-dump.json";
    std::string script = WriteScript("window.txt", "wait 0.3\ndump \"" + dump.string() + "\"\n");
    std::string dumps[2];
    for (int windowed = 0; windowed < 2; ++windowed) {
        fs::path data = dir / (windowed ? "data-window" : "data-headless");
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(dump);
        std::vector<std::string> args = {
            "--data-dir", data.string(), "--content-dir", std::string(QUORNA_BINARY_DIR) + "/data",
            "--level",    "0",           "--seed",        "3",
            "--script",   script};
        if (!windowed) args.insert(args.begin(), "--headless");
        // SDL's dummy drivers stand in for a display and a sound card.
        ASSERT_EQ(
            RunGame(args, "/dev/null", {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}), 0);
        dumps[windowed] = ReadFile(dump);
        fs::remove(dump);
    }
    ASSERT_NE(dumps[0].find("panelfortiles"), std::string::npos);
    EXPECT_TRUE(dumps[0] == dumps[1]) << "the windowed run's scene differs from the headless one";
}

// `--level N` skips the language screen: the play screen is still made in the saved language,
// labels and dialogs alike, not only its words.
TEST(GameBinaryTest, ALevelOpenedFromTheCommandLineSpeaksTheSavedLanguage) {
    fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data-german";
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> common = {"--headless", "--data-dir", data.string(), "--content-dir",
                                       std::string(QUORNA_BINARY_DIR) + "/data"};
    // The player picks Deutsch, the sixth button of the language screen.
    std::vector<std::string> first = common;
    first.insert(first.end(), {"--script", WriteScript("german.txt",
                                                       "wait 0.5\nclick 360 970\n"
                                                       "wait 0.5\n")});
    ASSERT_EQ(RunGame(first), 0);

    std::vector<std::string> direct = common;
    direct.insert(direct.end(),
                  {"--level", "0", "--script",
                   WriteScript("german-level.txt",
                               "wait 0.5\n"
                               "expect path=Canvas/PlayPanel/TopBar/levelindexText \"Ebene 1\"\n"
                               "expect path=Canvas/PlayPanel/HintButton HILFE\n"
                               "expect path=Canvas/ReglasPanel/Window/Title REGELN\n"
                               "expect path=Canvas/LevelPanelCanvas/PlaySceneSettings/"
                               "ChangeLanguage Deutsch\n")});
    fs::path err = data / "stderr.txt";
    EXPECT_EQ(RunGame(direct, err.string()), 0) << ReadFile(err);
    fs::remove_all(data);
}

// Two games on one data folder would take each other's temporary save file: the second one says
// the game is already running and stops before it opens anything or touches the save.
TEST(GameBinaryTest, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
    fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data-two-games";
    fs::remove_all(data);
    fs::create_directories(data);
    fs::path err = data.parent_path() / "two-games.txt";
    const std::string content = std::string(QUORNA_BINARY_DIR) + "/data";
    const std::string choose =
        WriteScript("two-games-choose.txt", "frames 5\ntap \"text=English\"\n");
    const std::string linger = WriteScript("two-games-linger.txt", "wait 36000\n");

    // The first game, still playing.
    std::vector<std::string> args = {QUORNA_GAME_BINARY, "--headless", "--data-dir", data.string(),
                                     "--content-dir",    content,      "--script",   linger};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, argv[0], &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // It holds the folder once it has written the new player's save.
    WaitUntil([&] { return fs::exists(data / "save.atgame"); });
    ASSERT_TRUE(fs::exists(data / "save.atgame"));
    const std::string before = ReadFile(data / "save.atgame");

    EXPECT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--content-dir", content,
                       "--script", choose},
                      err.string()),
              1);
    EXPECT_NE(ReadFile(err).find("already running with the data folder"), std::string::npos)
        << ReadFile(err);
    EXPECT_EQ(ReadFile(data / "save.atgame"), before);

    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    // Gone, the first game's lock goes with it.
    EXPECT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--content-dir", content,
                       "--script", choose},
                      err.string()),
              0)
        << ReadFile(err);
    fs::remove_all(data);
}

// A ".lock" the game cannot take as its lock says nothing about a game already on the folder: the
// game says why and stops, before it opens anything or writes a save, and makes nothing outside.
TEST(GameBinaryTest, ALockThatCannotBeTakenStopsTheGameWithAClearMessage) {
    const fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data-bad-lock";
    const fs::path outside = data.parent_path() / "bad-lock-outside";
    const fs::path err = data.parent_path() / "bad-lock-stderr.txt";
    const std::string content = std::string(QUORNA_BINARY_DIR) + "/data";
    const std::string choose = WriteScript("bad-lock.txt", "frames 5\ntap \"text=English\"\n");
    struct Case {
        const char* name;
        void (*make)(const fs::path& lock, const fs::path& outside);
    } cases[] = {
        {"a directory", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
        {"a dangling link",
         [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::remove_all(outside);
        fs::create_directories(data);
        c.make(data / ".lock", outside);
        EXPECT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--content-dir", content,
                           "--script", choose},
                          err.string()),
                  1);
        EXPECT_NE(ReadFile(err).find("cannot be locked"), std::string::npos) << ReadFile(err);
        EXPECT_FALSE(fs::exists(data / "save.atgame"));
        EXPECT_FALSE(fs::exists(outside));
    }
    fs::remove_all(data);
}

// A sanitizer's runtime takes the reads itself, so a preloaded library never sees them there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReadsCanBePreloaded = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReadsCanBePreloaded = false;
#else
constexpr bool kReadsCanBePreloaded = true;
#endif
#else
constexpr bool kReadsCanBePreloaded = true;
#endif

// A read error at start that passes is tried again: the game starts from the save in its language
// and with its progress, not from the older copy (taken before the language was chosen) or from
// nothing, and the save stays as it was.
TEST(GameBinaryTest, ReadErrorsThatPassAtStartKeepTheSavedLanguageAndProgress) {
    if (!kReadsCanBePreloaded) GTEST_SKIP() << "reads cannot be made to fail in this build";
    const fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data-flaky-reads";
    const fs::path err = data.parent_path() / "flaky-reads-stderr.txt";
    const std::string content = std::string(QUORNA_BINARY_DIR) + "/data";
    const std::string script = WriteScript(
        "flaky-reads.txt",
        "wait 1\n"
        "expect path=Canvas/LevelPanelCanvas/PlaySceneSettings/ChangeLanguage Español\n");
    auto Write = [](const fs::path& path, int lanindex, int coins) {
        SaveValue s;
        s.lanindex = lanindex;
        s.coins = coins;
        s.progress_ended_levels[3] = 4;
        const auto bytes = SavesValuesData(s).Serialize();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    for (int failures : {1, 2}) {
        SCOPED_TRACE(std::to_string(failures) + " failed reads");
        fs::remove_all(data);
        fs::create_directories(data);
        Write(data / "save.atgame", 3, 500);
        Write(data / "save.atgame.bak", -1, 497);
        EXPECT_EQ(RunGame({"--headless", "--data-dir", data.string(), "--content-dir", content,
                           "--script", script},
                          err.string(), {},
                          {std::string("LD_PRELOAD=") + QUORNA_FLAKY_READS,
                           "FLAKY_READS=" + std::to_string(failures)}),
                  0)
            << ReadFile(err);
        std::string error;
        std::ifstream in(data / "save.atgame", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto saved = SavesValuesData::Deserialize(bytes, error);
        ASSERT_TRUE(saved) << error;
        EXPECT_EQ(saved->lanindex, 3);
        EXPECT_EQ(saved->coins, 500);
        EXPECT_EQ(saved->progress_ended_levels[3], 4);
    }
    fs::remove_all(data);
}

}  // namespace
