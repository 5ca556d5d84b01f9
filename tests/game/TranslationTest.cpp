// Shared game state: its helpers and compiled-in tables.
#include <gtest/gtest.h>

#include "Scripts/Translation.h"

namespace {

// Each case pairs a text with the same UTF-16 units set apart by one blank, with none at either
// end, so n units become 2n-1 and an empty text stays empty. "AB C" therefore shows three blanks
// between B and C: its own and one on each side of it.
TEST(TranslationTest, StringEmptySpacesUnitsApart) {
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"", u""},         {u"A", u"A"},
        {u"CAT", u"C A T"}, {u"AB C", u"A B   C"},  // a blank is a character like any other
        {u"ЁЖ", u"Ё Ж"},
    };
    for (const Case& c : cases) EXPECT_EQ(Translation::StringEmpty(c.in), c.out);
}

// In these cases only 4, 8, 12 and 16 give a number, the input divided by four. Zero, a negative,
// a value between two steps and the next multiple, 20, all give 0.
TEST(TranslationTest, PlusImMapsStageStartsToPhotoNumbers) {
    std::pair<int, int> cases[] = {{0, 0}, {4, 1},  {8, 2},  {12, 3}, {16, 4},
                                   {5, 0}, {20, 0}, {-4, 0}, {1, 0}};
    for (auto [in, out] : cases) EXPECT_EQ(Translation::PlusIm(in), out) << in;
}

TEST(TranslationTest, CoinTablesClampTheLevelToTheirLastEntry) {
    for (int level : {0, 1, 37, 100000}) {
        EXPECT_EQ(Translation::ByLevel(Translation::m_points, level), 3);
        EXPECT_EQ(Translation::ByLevel(Translation::smallcoi, level), 60);
        EXPECT_EQ(Translation::ByLevel(Translation::bigcoi, level), 180);
    }
    // Three different values tell the index from the clamp: level 1 picks index 1, which holds 2,
    // while level 9 is past the last index and gets the last entry, 5.
    std::vector<int> graded = {1, 2, 5};
    EXPECT_EQ(Translation::ByLevel(graded, 1), 2);
    EXPECT_EQ(Translation::ByLevel(graded, 9), 5);
}

// The values are read with no reset first, so they hold only while nothing earlier in the same
// process has changed them.
TEST(TranslationTest, StartValues) {
    EXPECT_EQ(Translation::imageindex, -1);
    EXPECT_EQ(Translation::languageindex, 0);
    EXPECT_EQ(Translation::LevelIndex, 0);
    EXPECT_EQ(Translation::colind, 0);
    EXPECT_TRUE(Translation::sprite_asset.empty());
}

TEST(TranslationTest, LanguagesAndKeys) {
    EXPECT_EQ(Translation::language[1], "Français");
    EXPECT_EQ(Translation::language[2], "Русский");
    EXPECT_EQ(Translation::language[6], "Italiano");
    const char16_t* shortKeys[] = {u"e:", u"f:", u"r:", u"s:", u"p:", u"g:", u"i:"};
    const char16_t* longKeys[] = {u"en:", u"fr:", u"ru:", u"sp:", u"pr:", u"ge:", u"it:"};
    // Both key arrays follow the order of the language names: index 1 is "Français", with "f:" and
    // "fr:".
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Translation::langKey[i], shortKeys[i]);
        EXPECT_EQ(Translation::langKey2[i], longKeys[i]);
    }
}

TEST(TranslationTest, PalettesAreExactSinglePrecisionFractions) {
    // Spot checks against the float values the palettes are written with.
    EXPECT_EQ(Translation::fullImCol[0].g, 0.474509805f);
    EXPECT_EQ(Translation::fullImCol[0].b, 0.905882359f);
    EXPECT_EQ(Translation::fullImCol[4].r, 0.0431372561f);
    EXPECT_EQ(Translation::fullImCol[6].g, 0.78039217f);
    EXPECT_EQ(Translation::borderImCol[1].g, 0.200000003f);
    EXPECT_EQ(Translation::borderImCol[7].g, 0.70588237f);
    EXPECT_EQ(Translation::levelCol[2].r, 0.31764707f);
    EXPECT_EQ(Translation::levelCol[3].b, 0.866666675f);
    for (const auto& c : Translation::fullImCol) EXPECT_EQ(c.a, 1.0f);
    for (const auto& c : Translation::borderImCol) EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(Translation::fullImCol.size(), 8u);
    EXPECT_EQ(Translation::borderImCol.size(), 8u);
    EXPECT_EQ(Translation::levelCol.size(), 5u);
}

}  // namespace
