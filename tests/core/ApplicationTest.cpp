// Application services and the log: where data lives, which links may be opened, and what the
// log keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Log;

namespace {

TEST(ApplicationTest, OnlyPlainHttpLinksAreOpened) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://play.example.org/store/apps/details?id=org.quorna", true},
        {"http://example.org/games", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},                   // would read as an option of the opener
        {"https://example.org/a b", false},  // a blank splits nothing, but is refused
        {"https://example.org/\n; rm -rf ~", false},
        {"", false},
        {"HTTPS://EXAMPLE.ORG", false},  // only the lower-case schemes
    };
    // The check is on the text of the link only; nothing is opened here.
    for (const Case& c : cases) EXPECT_EQ(Application::IsSafeUrl(c.url), c.safe) << c.url;

    Log::SetQuiet(true);
    Log::Clear();
    // Has to come before the first OpenURL, so that the test sees a log line and does not start a
    // browser.
    Application::SetOpenUrlLogsOnly(true);
    EXPECT_TRUE(Application::OpenURL("https://example.org/games"));
    EXPECT_TRUE(Log::Contains("open url https://example.org/games"));
    // OpenURL applies the check itself and returns false for a refused link, so callers can tell.
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
}

TEST(ApplicationTest, PersistentDataFollowsXdgDataHomeAndIsCreated) {
    fs::path xdg = fs::temp_directory_path() / ("quorna-xdg-" + std::to_string(getpid()));
    fs::remove_all(xdg);
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. After that, old
    // only tells whether the variable was set at all, since an unset variable must be unset again
    // and not left empty.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    Application::SetPersistentDataPath("");  // back to the default
    EXPECT_EQ(Application::PersistentDataPath(), (xdg / "quorna").string());
    // The folder was removed at the start, so its being there shows that asking for the path
    // creates it, parents included.
    EXPECT_TRUE(fs::is_directory(xdg / "quorna"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The path is reset once more after the variable is restored, so later tests do not go on
    // using the folder removed below.
    Application::SetPersistentDataPath("");
    fs::remove_all(xdg);
}

TEST(ApplicationTest, QuitIsRequestedUntilReset) {
    // The request is a state shared by the whole process, so the test clears it first and again at
    // the end; otherwise later code would see a quit it never asked for.
    Application::ResetQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuit();
}

TEST(LogTest, KeepsEntriesAndWritesTheFile) {
    fs::path file = fs::temp_directory_path() / ("quorna-log-" + std::to_string(getpid()) + ".txt");
    // The whole text of the file is compared below, so a leftover with the same name has to go
    // first.
    fs::remove(file);
    Log::SetQuiet(true);
    // The entry count of 3 holds only when lines logged by earlier tests are gone.
    Log::Clear();
    ASSERT_TRUE(Log::SetFile(file.string()));
    Log::Info("done");
    Log::Error("Файл сохранений не найден");
    Log::Info("done");
    Log::SetFile("");
    // Equal messages are kept as separate entries, so "done" counts twice.
    EXPECT_EQ(Log::Count("done"), 2);
    auto entries = Log::Entries();
    // An assertion that ends the test, because entries[1] would be out of range in a shorter list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].level, Log::Level::Error);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Error lines carry the prefix "error: " in the file while info lines have none, and the order
    // is that of the calls. The Cyrillic text must come through byte for byte.
    EXPECT_EQ(text.str(), "done\nerror: Файл сохранений не найден\ndone\n");
    fs::remove(file);
}

TEST(RandomTest, ASeedRepeatsTheDrawsAndRangesExcludeTheirUpperBound) {
    engine::Random::InitState(42);
    // The draws are kept so that the same seed can be checked against them, number by number.
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(0, 8));
    // Seeding again must restart the sequence. Any other draw between here and the end of the loop
    // would shift it and break the comparison.
    engine::Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::Range(0, 8), first[size_t(i)]);
    // Range(0, 8) may give 0 to 7, so it can index a list of 8 items directly.
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 8);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its lower bound";
    // With the upper bound left out, 0 is the one value this range can give.
    EXPECT_EQ(engine::Random::Range(0, 1), 0);
}

}  // namespace
