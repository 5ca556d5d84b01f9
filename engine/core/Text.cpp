/*
 * Converts and edits the game's strings, asking the platform's text services for encodings, case
 * and white space and doing the scanning, splitting and placeholder filling itself.
 */
#include "engine/core/Text.h"

#include <cstdint>

#include "engine/platform/TextServices.h"

namespace engine {

String16 Utf8ToUtf16(std::string_view utf8) {
    // The casts matter where char is signed: byte 0xEF would otherwise compare as -17 and the mark
    // would go unnoticed.
    if (utf8.size() >= 3 && uint8_t(utf8[0]) == 0xEF && uint8_t(utf8[1]) == 0xBB &&
        uint8_t(utf8[2]) == 0xBF) {
        utf8.remove_prefix(3);
    }
    return platform::TextServices::Utf8ToUtf16(utf8);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    return platform::TextServices::Utf16ToUtf8(utf16);
}

String16 ToUpper(std::u16string_view s) {
    String16 out(s);
    for (char16_t& u : out) u = platform::TextServices::ToUpper(u);
    return out;
}

bool IsWhiteSpace(char16_t unit) {
    return platform::TextServices::IsWhiteSpace(unit);
}

String16 Trim(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsWhiteSpace(s[b])) ++b;
    while (e > b && IsWhiteSpace(s[e - 1])) --e;
    return String16(s.substr(b, e - b));
}

String16 RemoveAll(std::u16string_view s, std::u16string_view what) {
    // An empty `what` would match at every position and advance i by 0, so the loop would not end.
    if (what.empty()) return String16(s);
    String16 out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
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
    // Runs one step past the last unit to close the final part, so an empty string gives one empty
    // part, and "a," split at the comma gives "a" and an empty one.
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
                bool digits = !num.empty() && num.size() < 4;
                size_t idx = 0;
                for (char c : num) {
                    if (c < '0' || c > '9')
                        digits = false;
                    else
                        idx = idx * 10 + size_t(c - '0');
                }
                // Anything but one to three digits naming an existing argument is copied as
                // written: with two arguments, {1} is replaced and {2} stays.
                if (digits && idx < args.size()) {
                    out += args[idx];
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

}  // namespace engine
