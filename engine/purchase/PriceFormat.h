// Price strings as a store shows them: an amount in a currency, formatted by the platform for
// the player's locale ("$0.99" in en_US, "0,99 €" in de_DE, "99,00 ₽" in ru_RU).
#pragma once

#include <string>

namespace engine {

class PriceFormat {
public:
    // `currency` is an ISO 4217 code ("USD"); `locale` an ICU or POSIX locale name ("ru_RU",
    // "de_DE.UTF-8"). A currency that is not known gives the amount followed by the code.
    static std::string Format(double amount, const std::string& currency,
                              const std::string& locale);
    // The player's money locale: the first set of LC_ALL, LC_MONETARY and LANG; "en_US" when
    // none is set or it is "C" or "POSIX". Encoding and modifier are dropped.
    static std::string PlayerLocale();
};

}  // namespace engine
