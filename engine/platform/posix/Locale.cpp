// The C library's locale variables, and ICU's currency formats (libicui18n with its data).
#include "engine/platform/Locale.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine::platform {

std::string Locale::FormatPrice(double amount, const std::string& currency,
                                const std::string& locale) {
    std::string name = locale;
    // Cuts at whichever of the two comes first, so "de_DE.UTF-8@euro" becomes "de_DE".
    if (size_t cut = name.find_first_of(".@"); cut != std::string::npos) name.resize(cut);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc(name.c_str());
    std::unique_ptr<icu::NumberFormat> fmt(icu::NumberFormat::createCurrencyInstance(loc, status));
    icu::UnicodeString code = icu::UnicodeString::fromUTF8(currency);
    // The length is counted in UTF-8 bytes, before setCurrency gets the code; setCurrency can
    // still fail through status.
    if (U_SUCCESS(status) && fmt && currency.size() == 3) {
        fmt->setCurrency(code.getTerminatedBuffer(), status);
    } else {
        // Overwrites status even if it held success, so the one test below also catches a null fmt
        // or a code of the wrong length.
        status = U_ILLEGAL_ARGUMENT_ERROR;
    }
    if (U_FAILURE(status)) {
        // Without ICU's format, 4.5 with "EUR" gives "4.50 EUR", and just "4.50" when currency is
        // empty.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", amount);
        return std::string(buf) + (currency.empty() ? "" : " " + currency);
    }
    icu::UnicodeString out;
    fmt->format(amount, out);
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

std::string Locale::Monetary() {
    for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        // Cut before the comparison, so that "C.UTF-8" counts as "C".
        if (size_t cut = s.find_first_of(".@"); cut != std::string::npos) s.resize(cut);
        // The first one set decides, as for the C library; "C" names no country's money.
        if (s.empty() || s == "C" || s == "POSIX") break;
        return s;
    }
    // Also reached with LC_ALL=C and LANG=de_DE: the break leaves LANG unread.
    return "en_US";
}

}  // namespace engine::platform
