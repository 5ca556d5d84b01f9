// quorna-lint's checks: the sample content is clean, and each kind of authoring fault is named
// with its level, file and language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tools/quorna-lint/LevelLint.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Errors(const LevelLint& lint, bool error = true) {
    std::vector<std::string> out;
    for (const auto& p : lint.Problems())
        if (p.error == error) out.push_back(p.text);
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(LevelLintTest, SampleSourcesAndBuiltPackagesAreClean) {
    engine::Log::SetQuiet(true);
    for (std::string path : {std::string(QUORNA_SOURCE_DIR) + "/content/levels",
                             std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles"}) {
        LevelLint lint;
        ASSERT_TRUE(lint.Load(path)) << path;
        lint.Check();
        EXPECT_EQ(lint.Levels().size(), 42u) << path;
        EXPECT_FALSE(lint.HasErrors()) << path << ": " << Errors(lint).front();
        EXPECT_EQ(Errors(lint, false).size(), 0u) << path;
    }
}

// A copy of sample level 0 with one fault put in per case.
TEST(LevelLintTest, NamesEachFaultWithLevelFileAndLanguage) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* what;
        const char* file;
        const char* text;  // empty: remove the file
        const char* expected;
        bool error;  // an error, else a warning
        bool fails;  // the level then has an error
    } cases[] = {
        {"missing word file", "text/14.txt", "", "level 0, 14.txt: word file missing", true, true},
        {"missing photo", "image/3.jpg", "", "level 0, 3.jpg: photo missing", true, true},
        {"broken photo", "image/2.jpg", "not a jpeg", "level 0, 2.jpg: photo does not decode", true,
         true},
        {"no German line", "text/11.txt", "e:apple\nf:pomme\nr:яблоко\ns:manzana\np:maçã\ni:mela\n",
         "level 0, 11.txt, German: 0 words", true, true},
        {"empty word", "text/12.txt",
         "e:\nf:banane\nr:банан\ns:plátano\np:banana\ng:Banane\ni:banana\n",
         "level 0, 12.txt, English: empty word", true, true},
        {"long key", "text/13.txt",
         "e:grape\nf:raisin\nr:виноград\ns:uva\np:uva\nge:Traube\ni:uva\n",
         "level 0, 13.txt, English: the German long key \"ge:\" also matches", false, true},
        {"surrogate", "text/15.txt",
         "e:cow\nf:vache\nr:корова\ns:vaca\np:vaca\ng:Kuh\ni:mucca \xEC\x8C\x80\n",
         "scrambles into a surrogate", true, true},
        {"too long", "text/16.txt",
         "e:sheepsheepsheepsheepsheepsheep\nf:mouton\nr:овца\ns:oveja\np:ovelha\ng:Schaf\ni:"
         "pecora\n",
         "level 0, stage 2, English: the words take", true, true},
    };
    const fs::path source = fs::path(QUORNA_SOURCE_DIR) / "content/levels/Level_0";
    for (const auto& c : cases) {
        fs::path root = fs::temp_directory_path() / ("quorna-lint-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(source, root / "Level_0", fs::copy_options::recursive);
        if (*c.text)
            std::ofstream(root / "Level_0" / c.file, std::ios::binary) << c.text;
        else
            fs::remove(root / "Level_0" / c.file);
        LevelLint lint;
        ASSERT_TRUE(lint.Load(root.string()));
        lint.Check();
        EXPECT_TRUE(Has(Errors(lint, c.error), c.expected)) << c.what;
        EXPECT_EQ(lint.HasErrors(), c.fails) << c.what;
        fs::remove_all(root);
    }
}

TEST(LevelLintTest, WordsListsEveryLanguageOfEveryLevel) {
    engine::Log::SetQuiet(true);
    LevelLint lint;
    ASSERT_TRUE(lint.Load(std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles/level_0"));
    auto lines = lint.WordLines();
    ASSERT_EQ(lines.size(), 5u * 7u);
    EXPECT_EQ(lines[0],
              "level 0, English: apple banana grape lemon | cow sheep horse pig | sun cloud rain "
              "snow | carrot tomato corn onion | fish dolphin octopus crab");
    EXPECT_TRUE(Has(lines, "level 4, Russian: кофе чай молоко вода |"));
}

}  // namespace
