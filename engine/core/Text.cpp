/*
 * Converts between UTF-8 and UTF-16 through ICU and does unit-by-unit string work for labels and
 * words. Both converters run ICU twice, first to measure and then to fill a string of exactly that
 * length, and return an empty string when ICU fails. The other UTF-16 helpers look at single
 * units, so a surrogate pair is not seen as one character. No state is kept between calls.
 */
#include "engine/core/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace engine {

String16 Utf8ToUtf16(std::string_view utf8) {
    if (utf8.size() >= 3 && uint8_t(utf8[0]) == 0xEF && uint8_t(utf8[1]) == 0xBB &&
        uint8_t(utf8[2]) == 0xBF) {
        utf8.remove_prefix(3);
    }
    // Also reached when the input was nothing but the mark.
    if (utf8.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8WithSub(nullptr, 0, &needed, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr,
                         &status);
    // With no buffer to write to, an overflow status is the expected outcome of measuring; other
    // failures end the conversion.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    String16 out(size_t(needed), u'\0');
    // ICU functions return at once when the status passed in is a failure, so the overflow from
    // the measuring call has to be cleared.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), needed, &needed, utf8.data(),
                         int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    if (utf16.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    const UChar* src = reinterpret_cast<const UChar*>(utf16.data());
    u_strToUTF8WithSub(nullptr, 0, &needed, src, int32_t(utf16.size()), 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::string out(size_t(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), needed, &needed, src, int32_t(utf16.size()), 0xFFFD, nullptr,
                       &status);
    if (U_FAILURE(status)) return {};
    return out;
}

String16 ToUpper(std::u16string_view s) {
    String16 out(s);
    for (char16_t& u : out) {
        // Half of a surrogate pair has no case of its own and is copied as it is.
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        UChar32 up = u_toupper(UChar32(u));
        // A mapping that would not fit one unit is left out. A letter without a single upper-case
        // form, such as U+00DF, also stays as it is.
        if (up <= 0xFFFF) u = char16_t(up);
    }
    return out;
}

bool IsWhiteSpace(char16_t unit) {
    return u_isUWhiteSpace(UChar32(unit));
}

// For a string of white space only, b runs up to e and the result is empty.
String16 Trim(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsWhiteSpace(s[b])) ++b;
    while (e > b && IsWhiteSpace(s[e - 1])) --e;
    return String16(s.substr(b, e - b));
}

String16 RemoveAll(std::u16string_view s, std::u16string_view what) {
    // An empty `what` would match at every position without moving i, and the loop would not end.
    if (what.empty()) return String16(s);
    String16 out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Near the end compare sees only the shorter tail, which cannot equal `what`. Removing
        // "aa" from "aaa" leaves "a".
        if (s.compare(i, what.size(), what) == 0) {
            i += what.size();
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

bool Contains(std::u16string_view s, std::u16string_view what) {
    return s.find(what) != std::u16string_view::npos;
}

std::vector<String16> Split(std::u16string_view s, char16_t separator) {
    std::vector<String16> parts;
    size_t start = 0;
    // Runs one step past the last unit to close the final part: "a,,b" gives "a", "" and "b", and
    // an empty string gives one empty part.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = pattern.substr(i + 1, close - i - 1);
                // At most three digits, so idx stays below 1000.
                bool digits = !num.empty() && num.size() < 4;
                size_t idx = 0;
                for (char c : num) {
                    if (c < '0' || c > '9')
                        digits = false;
                    else
                        idx = idx * 10 + size_t(c - '0');
                }
                if (digits && idx < args.size()) {
                    out += args[idx];
                    // The loop's own step then moves past the brace; the inserted text is not
                    // searched for placeholders.
                    i = close;
                    continue;
                }
            }
        }
        // What is not a usable placeholder is copied literally: with the single argument "x",
        // "{0}{1}" becomes "x{1}".
        out.push_back(pattern[i]);
    }
    return out;
}

}  // namespace engine
