// The game binary's own exit codes for scripts, run as a child process that the test waits for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with `args`; its stderr goes to `errFile` (or nowhere), and `dropEnv` names
// environment variables the child does not get.
int RunGame(const std::vector<std::string>& args, const std::string& errFile = "/dev/null",
            const std::vector<std::string>& dropEnv = {}) {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (const std::string& name : dropEnv) drop |= entry.rfind(name + "=", 0) == 0;
        if (!drop) env.push_back(*e);
    }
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
    fs::path data = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "data";
    fs::path err = fs::path(QUORNA_BINARY_DIR) / "driver-scripts" / "no-display.txt";
    fs::create_directories(data);
    EXPECT_EQ(RunGame({"--data-dir", data.string()}, err.string(),
                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}),
              1);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no display to open the game window on"), std::string::npos) << text;
}

}  // namespace
