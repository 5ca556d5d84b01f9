// The spelling check against Debian's Hunspell dictionaries: the bundled levels pass it with the
// reviewed exceptions and no more, and the check splits and normalises words the way each
// language writes them. The dictionaries come from the test command's packages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/quorna-lint/LevelLint.h"
#include "tools/quorna-lint/Spelling.h"

namespace {

// The seven dictionaries, or a failure that names what to install.
bool OpenDictionaries(Spelling& spelling) {
    std::string error;
    if (!Spelling::Available()) {
        ADD_FAILURE() << "quorna-lint was built without Hunspell: install libhunspell-dev "
                         "(scripts/deps.sh test) and configure again";
        return false;
    }
    if (!spelling.Open(Spelling::kDefaultFolder, error)) {
        ADD_FAILURE() << error << " (scripts/deps.sh test installs them)";
        return false;
    }
    return true;
}

TEST(SpellingTest, BundledLevelsPassWithTheReviewedExceptionsOnly) {
    engine::Log::SetQuiet(true);
    Spelling spelling;
    if (!OpenDictionaries(spelling)) return;
    std::vector<std::string> errors;
    ASSERT_TRUE(spelling.LoadExceptions(
        std::string(QUORNA_SOURCE_DIR) + "/content/spelling-exceptions.txt", errors))
        << (errors.empty() ? "" : errors.front());
    LevelLint lint;
    ASSERT_TRUE(lint.Load(std::string(QUORNA_SOURCE_DIR) + "/content/levels"));
    lint.CheckSpelling(spelling);
    // Errors are words no dictionary knows; warnings are exceptions no word needs any more.
    for (const auto& p : lint.Problems()) ADD_FAILURE() << p.text;
}

TEST(SpellingTest, WordsAreCheckedPartByPartAsTheirLanguageWritesThem) {
    Spelling spelling;
    if (!OpenDictionaries(spelling)) return;
    std::vector<std::string> errors;
    spelling.ParseExceptions("de Tuk-Tuk: a listed hyphenated word\nen quorna: a listed part\n",
                             "test", errors);
    ASSERT_TRUE(errors.empty());
    enum { en, fr, ru, es, pt, de, it };
    struct Case {
        int language;
        const char* word;
        std::vector<std::string> unknown;
    } cases[] = {
        {en, "light bulb", {}},
        {en, "lihgt bulb", {"lihgt"}},  // each part on its own
        {en, "quorna ball", {}},        // a listed part passes, the rest is checked
        {fr, "arc-en-ciel", {}},        // known as one hyphenated word
        {fr, "arc-en-cial", {"cial"}},  // else hyphen by hyphen
        {de, "Tuk-Tuk", {}},            // listed whole
        {ru, "зелёный", {}},            // ё as the reader says it
        {ru, "ёж", {}},
        {ru, "зелённый", {"зелённый"}},
        {de, "Apfel", {}},
        {de, "apfel", {"apfel"}},          // a German noun keeps its capital
        {de, "Teigtasche", {}},            // a compound of two known nouns
        {de, "Mausefalle", {}},            // with a joining e
        {de, "Quxbanane", {"Quxbanane"}},  // but not of a noun and nonsense
        {es, "salvavidas", {}},
        {pt, "guarda-chuva", {}},
        {it, "occhiali da sole", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spelling.Unknown(c.language, c.word), c.unknown) << c.word;
    // Every listed entry was needed by some word above.
    EXPECT_TRUE(spelling.Unused().empty());
}

TEST(SpellingTest, EveryExceptionNeedsALanguageAWordAndAReason) {
    Spelling spelling;
    std::vector<std::string> errors;
    spelling.ParseExceptions(
        "# a comment\n"
        "\n"
        "de Bagel Cupcake: on German menus\n"
        "de Kimono\n"
        "xx word: a reason\n"
        "fr : no word\n"
        "it waffle:   \r\n",
        "exceptions.txt", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "exceptions.txt:4: every entry needs its reason after a colon",
                          "exceptions.txt:5: \"xx\" is not a language code (en fr ru es pt de it)",
                          "exceptions.txt:6: no word before the colon",
                          "exceptions.txt:7: every entry needs its reason after a colon",
                      }));
    EXPECT_EQ(spelling.Unused(), (std::vector<std::string>{"de Bagel", "de Cupcake"}));
}

}  // namespace
