// The browser's own locale and its Intl.NumberFormat for prices, so the site ships no locale data.
#include "engine/platform/Locale.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine::platform {
namespace {

// A malloc'd UTF-8 string, or null when Intl refuses the locale or the currency.
EM_JS(char*, quorna_intl_price, (double amount, const char* currency, const char* locale), {
    try {
        const tag = UTF8ToString(locale).replace(/_/g, '-');
        const text = new Intl.NumberFormat(tag || undefined, {
            style: 'currency',
            currency: UTF8ToString(currency)
        }).format(amount);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// The browser's first language as a locale name ("en-GB" -> "en_GB"), or null.
EM_JS(char*, quorna_browser_locale, (), {
    const nav = typeof navigator !== 'undefined' ? navigator : null;
    const tag = nav && ((nav.languages && nav.languages[0]) || nav.language);
    if (!tag) return 0;
    const name = tag.replace(/-/g, '_');
    const size = lengthBytesUTF8(name) + 1;
    const out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});

std::string Take(char* s) {
    std::unique_ptr<char, void (*)(void*)> owned(s, std::free);
    return s ? std::string(s) : std::string();
}

std::string WithoutEncoding(std::string name) {
    if (size_t cut = name.find_first_of(".@"); cut != std::string::npos) name.resize(cut);
    return name;
}

}  // namespace

std::string Locale::Monetary() {
    std::string name = WithoutEncoding(Take(quorna_browser_locale()));
    return name.empty() || name == "C" || name == "POSIX" ? "en_US" : name;
}

std::string Locale::FormatPrice(double amount, const std::string& currency,
                                const std::string& locale) {
    std::string shown;
    if (currency.size() == 3) {
        shown = Take(quorna_intl_price(amount, currency.c_str(), WithoutEncoding(locale).c_str()));
    }
    if (shown.empty()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", amount);
        shown = std::string(buf) + (currency.empty() ? "" : " " + currency);
    }
    return shown;
}

}  // namespace engine::platform
