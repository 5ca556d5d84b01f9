// The player's locale and what is written the local way: prices. The desktop reads the locale
// from the environment as the C library does and formats with ICU; the browser asks the browser.
#pragma once

#include <string>

namespace engine::platform {

class Locale {
public:
    // The player's locale for money, as "en_US" (language, underscore, country): the first of
    // LC_ALL, LC_MONETARY and LANG that is set; "en_US" when none is, or it is "C" or "POSIX".
    // Encoding and modifier are dropped.
    static std::string Monetary();
    // `amount` in the currency `currency` (ISO 4217, "USD") as `locale` writes it: "$0.99" in
    // en_US, "0,99 €" in de_DE. `locale` as above, or with an encoding ("de_DE.UTF-8"). A
    // currency that is not known gives the amount with two decimals followed by the code.
    static std::string FormatPrice(double amount, const std::string& currency,
                                   const std::string& locale);
};

}  // namespace engine::platform
