// Where the desktop's folders are taken from: XDG variables count only when absolute, and the
// pictures folder comes from the user's user-dirs.dirs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder, named after the process id, and an environment in which only
// HOME and XDG_CONFIG_HOME are set, both pointing into it. The tests then change variables,
// user-dirs.dirs or folders under the root and compare what Paths answers. The environment belongs
// to the whole process, so the values found at the start are put back after each test.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorna-folders-" + std::to_string(getpid()));
        fs::create_directories(root / "config");
        // A value from the desktop running the tests would otherwise decide the answers, so each
        // variable is cleared, and only those that were set are remembered.
        for (const char* v : kVariables) {
            if (const char* old = getenv(v)) saved.emplace_back(v, old);
            unsetenv(v);
        }
        // The home folder is not created on disk: the expected paths are built from its name
        // alone.
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        // Clearing comes first because a variable that was unset before the test has no entry in
        // saved, and would otherwise keep the test's value.
        for (const char* v : kVariables) unsetenv(v);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root);
    }
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                 "XDG_STATE_HOME", "XDG_CONFIG_HOME"};
    fs::path root;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(PathsTest, AnXdgVariableCountsOnlyWhenAbsolute) {
    const std::string home = (root / "home").string();
    EXPECT_EQ(engine::platform::Paths::DataHome(), home + "/.local/share/quorna");
    EXPECT_EQ(engine::platform::Paths::CacheHome(), home + "/.cache/quorna");
    EXPECT_EQ(engine::platform::Paths::StateHome(), home + "/.local/state/quorna");
    // One variable of each sort: a relative and an empty value both fall back to the folder under
    // home, while "/abs/cache" is used and gets "/quorna" added.
    setenv("XDG_DATA_HOME", "rel/data", 1);
    setenv("XDG_CACHE_HOME", "/abs/cache", 1);
    setenv("XDG_STATE_HOME", "", 1);
    EXPECT_EQ(engine::platform::Paths::DataHome(), home + "/.local/share/quorna");
    EXPECT_EQ(engine::platform::Paths::CacheHome(), "/abs/cache/quorna");
    EXPECT_EQ(engine::platform::Paths::StateHome(), home + "/.local/state/quorna");
}

TEST_F(PathsTest, PicturesComeFromUserDirsElseHomePictures) {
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
        // The file of the case before must go, or the null case would read it instead of finding
        // none.
        fs::remove(root / "config/user-dirs.dirs");
        if (c.file) std::ofstream(root / "config/user-dirs.dirs") << c.file;
        EXPECT_EQ(engine::platform::Paths::Pictures(), c.expected) << (c.file ? c.file : "no file");
    }
}

}  // namespace

namespace {

// What the game's main refuses a folder for, and what kind of failure it was.
TEST_F(PathsTest, AFolderThatCannotServeSaysWhyAndWhatKindOfFailure) {
    using engine::platform::Error;
    using engine::platform::Paths;
    fs::create_directories(root / "readonly");
    // Reading and entering stay allowed, so that writing is the one thing refused.
    fs::permissions(root / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream(root / "file") << "x";
    struct Case {
        const char* what;
        bool data;
        fs::path path;
        Error::Kind kind;
        // The start of the expected message; an empty one matches whatever text there is, leaving
        // the kind to decide.
        const char* text;
    };
    const Case cases[] = {
        {"a missing data folder is made", true, root / "new" / "deeper", Error::Kind::None, ""},
        {"a file", true, root / "file", Error::Kind::Denied, "is not a folder"},
        {"read-only", true, root / "readonly", Error::Kind::Denied, "is read-only"},
        {"under a file", true, root / "file" / "sub", Error::Kind::NotFound, "cannot be reached"},
        {"missing content", false, root / "none", Error::Kind::NotFound, "does not exist"},
        {"content that is a file", false, root / "file", Error::Kind::Denied, "is not a folder"},
        {"content that is there", false, root, Error::Kind::None, ""},
    };
    for (const Case& c : cases) {
        // The two checks differ on a missing folder: the data check creates it, the content check
        // reports NotFound.
        Error e = c.data ? Paths::CheckDataFolder(c.path) : Paths::CheckContentFolder(c.path);
        EXPECT_EQ(e.GetKind(), c.kind) << c.what << ": " << e.Text();
        // rfind from position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(e.Text().rfind(c.text, 0), 0u) << c.what << ": " << e.Text();
    }
    EXPECT_TRUE(Paths::IsFolder((root / "new" / "deeper").string()));
    // Looks at the parent made on the way to "deeper": it too must be open to its owner alone
    // (0700).
    EXPECT_EQ(fs::status(root / "new").permissions() & fs::perms::all, fs::perms::owner_all);
    fs::permissions(root / "readonly", fs::perms::owner_all);
}

}  // namespace
