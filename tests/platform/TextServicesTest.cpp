// The text services core relies on: conversion that never fails on bad input, and an upper case
// that keeps every word's length (a tile is two units, whatever the case).
#include <gtest/gtest.h>

#include "engine/platform/TextServices.h"

namespace {

using engine::platform::TextServices;

TEST(TextServicesTest, ConvertsBothWaysAndReplacesWhatIsNotUnicode) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"Latin with accents", "cr\xC3\xA8me", u"cr\u00E8me"},
        {"Cyrillic", "\xD1\x91\xD0\xB6", u"\u0451\u0436"},
        {"outside the basic plane", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"a byte-order mark is kept",
         "\xEF\xBB\xBF"
         "a",
         u"\uFEFFa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextServices::Utf8ToUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(TextServices::Utf16ToUtf8(c.utf16), c.utf8) << c.what;
    }
    // One replacement character a bad sequence.
    EXPECT_EQ(TextServices::Utf8ToUtf16("a\xFF"
                                        "b\xC3"),
              u"a\uFFFDb\uFFFD");
    EXPECT_EQ(TextServices::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"),
              "\xEF\xBF\xBDx");
}

TEST(TextServicesTest, UpperCaseIsOneUnitForOneAndWhiteSpaceIsUnicodes) {
    struct Case {
        char16_t unit, upper;
    };
    const Case cases[] = {
        {u'a', u'A'},           {u'\u00E9', u'\u00C9'},
        {u'\u0451', u'\u0401'}, {u'\u044F', u'\u042F'},
        {u'\u00DF', u'\u00DF'},  // ß has no one-unit capital
        {u'1', u'1'},           {char16_t(0xD83D), char16_t(0xD83D)},
    };
    for (const Case& c : cases) EXPECT_EQ(TextServices::ToUpper(c.unit), c.upper) << int(c.unit);
    for (char16_t w : {u' ', u'\t', u'\u00A0', u'\u2003', u'\u3000'})
        EXPECT_TRUE(TextServices::IsWhiteSpace(w)) << int(w);
    for (char16_t n : {u'a', u'\u200B', u'-'})
        EXPECT_FALSE(TextServices::IsWhiteSpace(n)) << int(n);
}

}  // namespace
