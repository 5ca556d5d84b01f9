// Where the desktop's folders are taken from: XDG variables count only when absolute, and the
// pictures folder comes from the user's user-dirs.dirs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Folders.h"

namespace {

namespace fs = std::filesystem;

// Points HOME and the XDG variables at a temporary tree, then checks which paths engine::Folders
// gives back. SetUp saves and clears the five variables before setting two of them, and TearDown
// restores them, so neither the user's real settings nor an earlier test can change a result. The
// tests alter variables or the user-dirs file between calls and expect the next call to notice.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("quorna-folders-" + std::to_string(getpid()));
        fs::create_directories(root / "config");
        for (const char* v : kVariables) {
            // The value is copied into a string before unsetenv, because the pointer from getenv
            // need not stay valid after it.
            if (const char* old = getenv(v)) saved.emplace_back(v, old);
            unsetenv(v);
        }
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset at the start has no entry in saved, so without this clearing
        // it would keep the test's value.
        for (const char* v : kVariables) unsetenv(v);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root);
    }
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                 "XDG_STATE_HOME", "XDG_CONFIG_HOME"};
    fs::path root;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(FoldersTest, AnXdgVariableCountsOnlyWhenAbsolute) {
    const std::string home = (root / "home").string();
    EXPECT_EQ(engine::Folders::DataHome(), home + "/.local/share/quorna");
    EXPECT_EQ(engine::Folders::CacheHome(), home + "/.cache/quorna");
    EXPECT_EQ(engine::Folders::StateHome(), home + "/.local/state/quorna");
    setenv("XDG_DATA_HOME", "rel/data", 1);
    setenv("XDG_CACHE_HOME", "/abs/cache", 1);
    // A set but empty variable counts as unset: StateHome stays under home.
    setenv("XDG_STATE_HOME", "", 1);
    EXPECT_EQ(engine::Folders::DataHome(), home + "/.local/share/quorna");
    EXPECT_EQ(engine::Folders::CacheHome(), "/abs/cache/quorna");
    EXPECT_EQ(engine::Folders::StateHome(), home + "/.local/state/quorna");
}

TEST_F(FoldersTest, PicturesComeFromUserDirsElseHomePictures) {
    const std::string home = (root / "home").string();
    struct Case {
        const char* file;  // user-dirs.dirs, or null for none
        std::string expected;
    } cases[] = {
        {nullptr, home + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"# set by hand\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"/srv/shots\"\n",
         "/srv/shots"},
        // Pointing at home itself means "no pictures folder" to the desktop.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home + "/Pictures"},
        {"XDG_PICTURES_DIR=\"relative\"\n", home + "/Pictures"},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so the text of the case before cannot answer for it.
        fs::remove(root / "config/user-dirs.dirs");
        if (c.file) std::ofstream(root / "config/user-dirs.dirs") << c.file;
        EXPECT_EQ(engine::Folders::Pictures(), c.expected) << (c.file ? c.file : "no file");
    }
}

}  // namespace
