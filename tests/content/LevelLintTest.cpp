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
        EXPECT_EQ(lint.Levels().size(), 50u) << path;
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
        // "citron" is the first three tiles of "citronnade": spelling the drink finds the lemon.
        {"word begins at a tile edge", "text/11.txt",
         "e:apple\nf:citronnade\nr:яблоко\ns:manzana\np:maçã\ng:Apfel\ni:mela\n",
         "level 0, stage 1, French: \"citronnade\" cannot be spelled before \"citron\": its first "
         "3 tiles spell that word",
         true, true},
        // "apple" ends inside the third tile of "applesauce" (AP PL ES ...): never spelled on the
        // way.
        {"word begins inside a tile", "text/12.txt",
         "e:applesauce\nf:banane\nr:банан\ns:plátano\np:banana\ng:Banane\ni:banana\n", "", true,
         false},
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
        if (*c.expected)
            EXPECT_TRUE(Has(Errors(lint, c.error), c.expected)) << c.what;
        else
            EXPECT_TRUE(lint.Problems().empty()) << c.what << ": " << lint.Problems()[0].text;
        EXPECT_EQ(lint.HasErrors(), c.fails) << c.what;
        fs::remove_all(root);
    }
}

// One word for one thing in a language across all the levels; the few kept on purpose are allowed
// by the lint (LevelLint::RepeatAllowed).
TEST(LevelLintTest, NoWordComesTwiceInALanguage) {
    engine::Log::SetQuiet(true);
    LevelLint lint;
    ASSERT_TRUE(lint.Load(std::string(QUORNA_SOURCE_DIR) + "/content/levels"));
    lint.CheckRepeats();
    for (const auto& p : lint.Problems()) ADD_FAILURE() << p.text;
}

// Level 0 and a second level of two word files: a repeat is found across levels and within one
// stage, whatever the letter case, and named with every place; the allowed ones pass.
TEST(LevelLintTest, RepeatsAreNamedWithEveryPlace) {
    engine::Log::SetQuiet(true);
    fs::path root = fs::temp_directory_path() / ("quorna-repeats-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Level_9/text");
    fs::copy(fs::path(QUORNA_SOURCE_DIR) / "content/levels/Level_0", root / "Level_0",
             fs::copy_options::recursive);
    std::ofstream(root / "Level_9/text/27.txt", std::ios::binary)
        << "e:Apple\nf:ballon\nr:часы\ns:reloj\np:relógio\ng:Uhr\ni:orologio\n";
    std::ofstream(root / "Level_9/text/28.txt", std::ios::binary)
        << "e:watch\nf:ballon\nr:Часы\ns:reloj\np:relógio de pulso\ng:Armbanduhr\ni:orologio "
           "da polso\n";
    LevelLint lint;
    ASSERT_TRUE(lint.Load(root.string()));
    lint.CheckRepeats();
    EXPECT_EQ(Errors(lint, false),
              (std::vector<std::string>{
                  "English: \"apple\" comes 2 times: level 0, stage 1; level 9, stage 5",
                  "Russian: \"часы\" comes 2 times: level 9, stage 5; level 9, stage 5"}));
    EXPECT_FALSE(lint.HasErrors());
    fs::remove_all(root);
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
