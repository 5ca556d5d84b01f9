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
        // Every stage's picture has one part a word, and no picture stands for two words.
        ASSERT_TRUE(lint.LoadClues(std::string(QUORNA_SOURCE_DIR) + "/content/pictures/clues.txt"));
        lint.CheckClues();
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

// Two sample levels and a clues file with one fault of each kind: a stage without its line, a
// picture short of a part, a line twice, a line that is not one, and a picture shown for two words.
TEST(LevelLintTest, CluePicturesMatchTheirWords) {
    engine::Log::SetQuiet(true);
    fs::path root = fs::temp_directory_path() / ("quorna-clues-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* level : {"Level_0", "Level_1"})
        fs::copy(fs::path(QUORNA_SOURCE_DIR) / "content/levels" / level, root / level,
                 fs::copy_options::recursive);
    std::ofstream(root / "clues.txt")
        << "# LEVEL STAGE PICTURE...\n"
           "0 1 red-apple banana grapes lemon\n"
           "0 2 cow ewe horse pig\n"
           "0 3 sun cloud cloud-with-rain\n"
           "0 4 carrot tomato ear-of-corn onion\n"
           "0 5 fish dolphin octopus crab\n"
           "1 1 red-circle blue-circle green-circle yellow-circle\n"
           "1 1 red-circle blue-circle green-circle yellow-circle\n"
           "1 2 automobile bus bicycle cow\n"
           "1 3 fork-and-knife kitchen-knife spoon fork-and-knife-with-plate\n"
           "1 4 lion tiger elephant giraffe\n"
           "one 5 guitar drum violin trumpet\n";
    LevelLint lint;
    ASSERT_TRUE(lint.Load(root.string()));
    ASSERT_TRUE(lint.LoadClues((root / "clues.txt").string()));
    lint.CheckClues();
    EXPECT_EQ(Errors(lint),
              (std::vector<std::string>{
                  "clues.txt:8: level 1, stage 1 has a line already",
                  "clues.txt:12: not \"LEVEL STAGE PICTURE...\" with a stage from 1 to 5",
                  "level 0, stage 3: the picture has 3 parts for 4 words (clues.txt)",
                  "picture \"cow\" shows \"cow\" in level 0, stage 2 and \"plane\" in level 1, "
                  "stage 2: the player cannot tell which word it means",
                  "level 1, stage 5: no picture line in clues.txt",
              }));
    EXPECT_TRUE(Errors(lint, false).empty());
    fs::remove_all(root);
}

// Difficulty over two hand-made levels and a small SCOWL-like word list folder: the tiles a stage
// takes, the letters a word has (blanks and hyphens aside), and the English words' classes, a
// phrase by its rarest part and an unlisted word as 100.
TEST(LevelLintTest, DifficultyMeasuresTilesLettersAndEnglishFrequency) {
    engine::Log::SetQuiet(true);
    fs::path root = fs::temp_directory_path() / ("quorna-difficulty-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "lists");
    std::ofstream(root / "lists/english-words.10") << "cat\nsun\n";
    std::ofstream(root / "lists/english-words.50") << "lantern\n";
    std::ofstream(root / "lists/american-words.35") << "color\n";
    WordFrequency frequency;
    ASSERT_TRUE(frequency.Load((root / "lists").string()));
    struct {
        const char* word;
        int klass;
    } classes[] = {{"cat", 10},         {"Sun", 10},     {"color", 35}, {"paper lantern", 100},
                   {"sun lantern", 50}, {"sun-cat", 10}, {"zorb", 100}};
    for (const auto& c : classes) EXPECT_EQ(frequency.Class(c.word), c.klass) << c.word;

    // Level 2: every word "cat" (2 tiles); level 3: every word "sun lantern" (11 units, 6 tiles).
    for (auto [level, word] : {std::pair<int, const char*>{2, "cat"}, {3, "sun lantern"}}) {
        fs::path text = root / ("Level_" + std::to_string(level)) / "text";
        fs::create_directories(text);
        for (int m = 11; m <= 30; ++m) {
            std::ofstream out(text / (std::to_string(m) + ".txt"));
            for (const char* key : {"e:", "f:", "r:", "s:", "p:", "g:", "i:"})
                out << key << word << "\n";
        }
    }
    LevelLint lint;
    ASSERT_TRUE(lint.Load(root.string()));
    auto measures = lint.Difficulty(frequency);
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0].level, 2);
    EXPECT_DOUBLE_EQ(measures[0].tiles, 8);
    EXPECT_EQ(measures[0].mostTiles, 8);
    EXPECT_DOUBLE_EQ(measures[0].letters, 3);
    EXPECT_DOUBLE_EQ(measures[0].englishClass, 10);
    EXPECT_DOUBLE_EQ(measures[0].rare, 0);
    EXPECT_DOUBLE_EQ(measures[1].tiles, 24);
    EXPECT_DOUBLE_EQ(measures[1].letters, 10);
    EXPECT_DOUBLE_EQ(measures[1].englishClass, 50);
    const std::string table = DifficultyTable(measures, true);
    EXPECT_NE(table.find("    2    8.0        8      3.0        10       0%  ########\n"),
              std::string::npos)
        << table;
    EXPECT_EQ(DifficultyTable(measures, false).find("en class"), std::string::npos);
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
