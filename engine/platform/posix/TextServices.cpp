// Conversion and case through ICU's common library (libicuuc); no locale data is needed.
#include "engine/platform/TextServices.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace engine::platform {

std::u16string TextServices::Utf8ToUtf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    // This first pass has no buffer and only measures: ICU stores the length in needed and reports
    // U_BUFFER_OVERFLOW_ERROR, which is therefore no failure here. Malformed bytes become U+FFFD
    // instead of stopping the conversion.
    u_strFromUTF8WithSub(nullptr, 0, &needed, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr,
                         &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::u16string out(size_t(needed), u'\0');
    // ICU calls return at once when handed a failing status, so the overflow from measuring must
    // be cleared first.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), needed, &needed, utf8.data(),
                         int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    return out;
}

std::string TextServices::Utf16ToUtf8(std::u16string_view utf16) {
    if (utf16.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    const UChar* src = reinterpret_cast<const UChar*>(utf16.data());
    // Measured in bytes, not units: a lone u"é" gives 2. An unpaired surrogate becomes U+FFFD.
    u_strToUTF8WithSub(nullptr, 0, &needed, src, int32_t(utf16.size()), 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::string out(size_t(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), needed, &needed, src, int32_t(utf16.size()), 0xFFFD, nullptr,
                       &status);
    if (U_FAILURE(status)) return {};
    return out;
}

char16_t TextServices::ToUpper(char16_t unit) {
    // Half a surrogate pair is no character by itself, so it passes through unchanged.
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    UChar32 up = u_toupper(UChar32(unit));
    // The mapping is one to one, so 'ß' stays 'ß'; a result beyond one unit would be cut, so the
    // input is kept.
    return up <= 0xFFFF ? char16_t(up) : unit;
}

bool TextServices::IsWhiteSpace(char16_t unit) {
    return u_isUWhiteSpace(UChar32(unit));
}

}  // namespace engine::platform
