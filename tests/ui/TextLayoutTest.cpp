#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "tests/support/CaseName.h"

namespace {

using engine::TextLayout;

// Every character (UTF-8 character, not byte) is `size` / 2 pixels wide; a line is `size` high.
float Measure(const std::string& s, int size) {
    int chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return chars * size / 2.0f;
}
float LineHeight(int size) {
    return float(size);
}

struct BreakCase {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\" in " << c.width;
}

class BreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTest, BreaksAtNewlinesAndWordsThatDoNotFit) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(TextLayout::Break(c.text, c.width, 10, c.wrap, Measure), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BreakTest,
    ::testing::Values(BreakCase{"one two three", 100, true, {"one two three"}},
                      BreakCase{"one two three", 40, true, {"one two", "three"}},
                      BreakCase{"one\ntwo", 500, true, {"one", "two"}},
                      BreakCase{"one two three", 10, false, {"one two three"}},
                      // A word longer than the line is cut, between characters (Cyrillic: 2 bytes).
                      BreakCase{"абвгдежзик", 25, true, {"абвгд", "ежзик"}},
                      BreakCase{"", 50, true, {""}}),
    CaseName());

TEST(TextFitTest, BestFitShrinksUntilTheTextFitsAndStopsAtMinSize) {
    // 20 characters at size 20 is 200 px: too wide for 120 x 20 on one line, and two lines of
    // 20 px do not fit 20 px of height; size 12 makes 120 px on one line.
    auto r = TextLayout::Fit("abcdefghij klmnopqrs", 120, 20, 20, 8, true, true, 1.0f, Measure,
                             LineHeight);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_EQ(r.lines.size(), 1u);

    auto wrapped = TextLayout::Fit("abcdefghij klmnopqrs", 120, 60, 20, 8, true, true, 1.0f,
                                   Measure, LineHeight);
    EXPECT_EQ(wrapped.fontSize, 20) << "two lines at full size fit a taller label";
    EXPECT_EQ(wrapped.lines.size(), 2u);

    auto floor = TextLayout::Fit("a very long text that cannot fit", 30, 10, 20, 14, true, true,
                                 1.0f, Measure, LineHeight);
    EXPECT_FALSE(floor.fits);
    EXPECT_EQ(floor.fontSize, 14);

    auto fixed = TextLayout::Fit("abcdefghij klmnopqrs", 120, 20, 20, 8, false, true, 1.0f, Measure,
                                 LineHeight);
    EXPECT_EQ(fixed.fontSize, 20) << "without best fit the size stays";
}

}  // namespace
