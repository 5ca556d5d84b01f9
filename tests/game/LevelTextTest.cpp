// Level word files: scrambling, reading the current language's words, slicing and the batch tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::String16;

namespace {

// A stored word file: the plain text scrambled and written as UTF-8.
engine::TextAssetPtr Stored(const String16& plain, std::string name = "11") {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = std::move(name);
    // Preobras undoes itself, so the call that scrambles here is the one that gives the plain text
    // back. Tests can therefore write their input in clear.
    asset->bytes = engine::Utf16ToUtf8(StartOperation::Preobras(plain, StartOperation::kKey));
    return asset;
}

// Loads the files as the board does and returns one entry per word taken, in file order. The files
// and the language reach the loader through static fields of Translation, so both are put back
// before returning; otherwise the next test would start with this one's language and files.
std::vector<String16> WordsOf(std::vector<engine::TextAssetPtr> files, int language) {
    Translation::text_asset = std::move(files);
    Translation::languageindex = language;
    CreateButtonWithText board;
    board.LoadTextFromREesources(Translation::langKey[size_t(language)]);
    Translation::languageindex = 0;
    Translation::text_asset.clear();
    return board.textingame;
}

// The lines stand in the order of the language indices: e is 0, f 1, r 2, s 3, p 4, g 5 and i 6.
// Seven lines is also the least that gets an LF-only file split.
const String16 kSeven = u"e:apple\nf:pomme\nr:яблоко\ns:manzana\np:maçã\ng:Apfel\ni:mela";

TEST(ScrambleTest, IsItsOwnInverseAndKeepsEveryUnitOutOfTheSurrogates) {
    String16 text = kSeven + u" Ä ß œ ǅ Ѐ ӿ ’";
    String16 once = StartOperation::Preobras(text, StartOperation::kKey);
    EXPECT_NE(once, text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_EQ(StartOperation::Preobras(once, StartOperation::kKey), text);
    // Every unit below U+0800 and common punctuation stays a plain BMP character, so the
    // scrambled text survives UTF-8 unit for unit.
    for (char16_t u = 0; u < 0x800; ++u) {
        // A lone surrogate has no UTF-8 form, so a unit that landed in D800 to DFFF would be lost
        // when the file is written.
        char16_t s = StartOperation::Operationc(u, StartOperation::kKey);
        ASSERT_FALSE(s >= 0xD800 && s <= 0xDFFF) << int(u);
        // The batch tool trims a file before it flips it. A scrambled first or last character that
        // counted as white space would be cut off on the second run.
        ASSERT_FALSE(engine::IsWhiteSpace(s)) << int(u);
    }
    // The loop ends at U+07FF, so the curly apostrophe (U+2019) in the sample is covered by this
    // round trip alone.
    EXPECT_EQ(engine::Utf8ToUtf16(engine::Utf16ToUtf8(once)), once);
}

TEST(LevelTextTest, SevenLinesGiveOneWordPerLanguageWhateverTheLineEnds) {
    String16 crlf, cr;
    for (char16_t c : kSeven) {
        crlf += c == u'\n' ? String16(u"\r\n") : String16(1, c);
        cr += c == u'\n' ? String16(u"\r") : String16(1, c);
    }
    const String16 expected[] = {u"apple", u"pomme", u"яблоко", u"manzana",
                                 u"maçã",  u"Apfel", u"mela"};
    for (const String16& text : {kSeven, crlf, cr}) {
        for (int lang = 0; lang < 7; ++lang) {
            // Comparing the whole list, not just its first entry, also shows that no other
            // language's line was taken along.
            EXPECT_EQ(WordsOf({Stored(text)}, lang), std::vector<String16>{expected[lang]})
                << "language " << lang;
        }
    }
}

TEST(LevelTextTest, KeysMayStandAnywhereAndOuterWhiteSpaceGoes) {
    String16 text =
        u"e:  ice cream \nf:glace\nr:мороженое\ns:helado\np:sorvete\nGelato i:\n"
        u"g: Eis ";
    EXPECT_EQ(WordsOf({Stored(text)}, 0), std::vector<String16>{u"ice cream"});
    // The key is cut out wherever it stands and the rest is trimmed: "Gelato i:" leaves "Gelato".
    // Blanks inside a word stay, as in "ice cream" above.
    EXPECT_EQ(WordsOf({Stored(text)}, 6), std::vector<String16>{u"Gelato"});
    EXPECT_EQ(WordsOf({Stored(text)}, 5), std::vector<String16>{u"Eis"});
}

TEST(LevelTextTest, LongKeysOverlapShortKeysOfOtherLanguages) {
    // "ge:" contains "e:", so with English selected the German line is taken too, keeping the g.
    String16 text = u"en:house\nfr:maison\nru:дом\nsp:casa\npr:casa\nge:Haus\nit:casa";
    EXPECT_EQ(WordsOf({Stored(text)}, 0), (std::vector<String16>{u"house", u"gHaus"}));
    // German alone reads its long key.
    EXPECT_EQ(WordsOf({Stored(text)}, 5), std::vector<String16>{u"Haus"});
    // "fr:" and "pr:" both contain "r:": Russian gets three words.
    EXPECT_EQ(WordsOf({Stored(text)}, 2), (std::vector<String16>{u"fmaison", u"дом", u"pcasa"}));
}

TEST(LevelTextTest, FileOrderFixesWordIndicesAndOddFilesShiftThem) {
    String16 empty = u"e:\nf:x\nr:x\ns:x\np:x\ng:x\ni:x";
    // The second f line brings the file to seven lines, so that it is split like a full one and
    // simply has no English line.
    String16 noEnglish = u"f:x\nr:x\ns:x\np:x\ng:x\ni:x\nf:y";
    String16 shortFile = u"e:one\nf:un";  // LF, six lines or fewer, no CR: a single line
    auto words = WordsOf({Stored(kSeven), Stored(empty), Stored(noEnglish), Stored(shortFile)}, 0);
    // Four files give three words. An empty word still holds index 1, but the file without English
    // adds no entry, so the fourth file's word gets index 2 instead of 3. That file is one unsplit
    // line: only its "e:" goes, and the line break and "f:un" stay in the word.
    EXPECT_EQ(words, (std::vector<String16>{u"apple", u"", u"one\nf:un"}));
}

TEST(SliceWordsTest, CutsTwoUnitsAtATime) {
    struct Case {
        String16 word;
        // Index of the unit where slicing starts, or -1 for the whole word. A start past the end
        // gives no slices, as 6 does for the five units of "ABCDE".
        int from;
        std::vector<String16> slices;
    } cases[] = {
        {u"ABCDE", -1, {u"AB", u"CD", u"E"}},
        {u"ABCDE", 2, {u"CD", u"E"}},
        {u"ABCDE", 4, {u"E"}},
        {u"ABCDE", 6, {}},
        {u"PLANET", -1, {u"PL", u"AN", u"ET"}},
        {u"PLANET", 4, {u"ET"}},
        {u"A", -1, {u"A"}},
        {u"", -1, {}},
        {u"ICE CREAM", -1, {u"IC", u"E ", u"CR", u"EA", u"M"}},
    };
    // An odd length leaves a last slice of one unit, and a space counts as a unit: "ICE CREAM" has
    // nine, so it gives "E " and ends in "M".
    for (const Case& c : cases) {
        EXPECT_EQ(CreateButtonWithText::SliceWords(c.word, c.from), c.slices)
            << engine::Utf16ToUtf8(c.word) << " from " << c.from;
    }
    // True for an even number of units, with the empty word counted as even.
    EXPECT_TRUE(CreateButtonWithText::IsNumberChetnoe(u""));
    EXPECT_TRUE(CreateButtonWithText::IsNumberChetnoe(u"ABCD"));
    EXPECT_FALSE(CreateButtonWithText::IsNumberChetnoe(u"ABCDE"));
}

class BatchToolTest : public ::testing::Test {
protected:
    // Points the data path at a folder of this run's own, since the tool rewrites word files in
    // place. Seed and process id keep parallel runs apart, and the folder is emptied first in case
    // an earlier run left it behind. The log is cleared because the tests count and search its
    // messages.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("quorna-scramble-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(getpid()));
        fs::remove_all(root_);
        engine::Application::SetDataPath(root_.string());
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
    }
    void TearDown() override { fs::remove_all(root_); }
    // Creates the folders on the way, so a test sets up only the levels it names. Binary mode
    // keeps the bytes exactly as given, which the comparisons rely on.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::string Read(const std::string& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root_;
};

TEST_F(BatchToolTest, ScramblesLevelsZeroTo149AndFiles11To34InPlace) {
    const std::string plain = "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:Katze\ni:gatto";
    Write("Resources/Level_0/text/11.txt", "  " + plain + "\n\n");
    Write("Resources/Level_149/text/34.txt", plain);
    Write("Resources/Level_150/text/11.txt", plain);  // past the last level number
    Write("Resources/Level_3/text/10.txt", plain);    // below the first file number
    Write("Resources/Level_3/text/35.txt", plain);    // past the last file number

    StartOperation::EditorStartCoding();

    // The count matches the level numbers 0 to 149, although just three of those folders exist
    // here: a missing level does not stop the run.
    EXPECT_EQ(engine::Log::Count("done"), 150);
    String16 scrambled = engine::Utf8ToUtf16(Read("Resources/Level_0/text/11.txt"));
    // Unscrambling gives the text without the blanks and line breaks written around it, so they
    // were removed before the scrambling and not carried through it.
    EXPECT_EQ(StartOperation::Preobras(scrambled, StartOperation::kKey), engine::Utf8ToUtf16(plain))
        << "trimmed, then scrambled";
    EXPECT_NE(Read("Resources/Level_149/text/34.txt"), plain);
    EXPECT_EQ(Read("Resources/Level_150/text/11.txt"), plain);
    EXPECT_EQ(Read("Resources/Level_3/text/10.txt"), plain);
    EXPECT_EQ(Read("Resources/Level_3/text/35.txt"), plain);
    EXPECT_NE(Read("Resources/Level_0/text/11.txt").substr(0, 3), "\xEF\xBB\xBF") << "no BOM";

    // The tool flips: a second run gives the plain (trimmed) files back.
    StartOperation::EditorStartCoding();
    EXPECT_EQ(Read("Resources/Level_0/text/11.txt"), plain);
    EXPECT_EQ(Read("Resources/Level_149/text/34.txt"), plain);
}

// A word file is only replaced by a scrambled copy that was written whole: a full disk (the
// copy's name leads to /dev/full) or a taken name leaves the author's file as it was.
TEST_F(BatchToolTest, AWriteThatFailsLeavesTheWordFileAsItWas) {
    const std::string plain = "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:Katze\ni:gatto";
    Write("Resources/Level_0/text/11.txt", plain);
    Write("Resources/Level_0/text/12.txt", plain);
    fs::create_symlink("/dev/full", root_ / "Resources/Level_0/text/11.txt.tmp");
    // A folder under the copy's name makes opening it fail, while the link above lets the copy
    // open and fails the writing.
    fs::create_directory(root_ / "Resources/Level_0/text/12.txt.tmp");

    StartOperation::EditorStartCoding();

    for (const char* file : {"11.txt", "12.txt"}) {
        const std::string rel = std::string("Resources/Level_0/text/") + file;
        // symlink_status looks at the name itself without following it. Had the failed copy been
        // renamed into place, 11.txt would now be the link to /dev/full.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / rel))) << file;
        EXPECT_EQ(Read(rel), plain) << file;
        // Each failure is reported with its full path, and the one at 11.txt does not keep the
        // tool from going on to 12.txt.
        EXPECT_TRUE(engine::Log::Contains("could not replace " + (root_ / rel).string())) << file;
    }
    EXPECT_TRUE(fs::is_directory(root_ / "Resources/Level_0/text/12.txt.tmp"))
        << "a folder in the way is not the tool's to remove";
}

}  // namespace
