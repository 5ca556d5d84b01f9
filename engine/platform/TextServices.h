// Unicode for the engine's core: UTF-8 and UTF-16 conversion, simple upper case and white space,
// so that core itself needs no library. The desktop uses ICU's common library.
#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

class TextServices {
public:
    // UTF-8 bytes to UTF-16 units; each invalid sequence becomes U+FFFD. A byte-order mark is
    // kept (the caller drops it where a file may start with one).
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    // UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD.
    static std::string Utf16ToUtf8(std::u16string_view utf16);
    // Unicode's simple upper-case mapping of one unit; a unit whose capital lies outside the
    // basic plane (or a surrogate) stays as it is.
    static char16_t ToUpper(char16_t unit);
    // Unicode's White_Space property.
    static bool IsWhiteSpace(char16_t unit);
};

}  // namespace engine::platform
