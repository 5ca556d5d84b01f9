// Strings of the game are UTF-16, counted in units as .NET counts them (a word of n units has
// n/2 tiles). Files and drawing use UTF-8; these helpers convert at those edges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using String16 = std::u16string;

// UTF-8 bytes to UTF-16 units: a leading byte-order mark is dropped and each invalid sequence
// becomes U+FFFD, as a text asset is decoded.
String16 Utf8ToUtf16(std::string_view utf8);
// UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Upper case one unit at a time (Unicode simple upper-case mapping), so the length never changes.
String16 ToUpper(std::u16string_view s);
// Unicode white space, as .NET's Trim() takes it.
bool IsWhiteSpace(char16_t unit);
String16 Trim(std::u16string_view s);
// Every occurrence of `what` removed, scanning left to right without overlap.
String16 RemoveAll(std::u16string_view s, std::u16string_view what);
bool Contains(std::u16string_view s, std::u16string_view what);
// Split at every `separator`, keeping empty parts.
std::vector<String16> Split(std::u16string_view s, char16_t separator);

// Format with {0}, {1}, ... placeholders, the way the game's labels are written.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine
