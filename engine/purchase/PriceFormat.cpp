/*
 * Hands both calls straight to the platform's locale code, adding no rounding, checks or fallbacks
 * of its own.
 */
#include "engine/purchase/PriceFormat.h"

#include "engine/platform/Locale.h"

namespace engine {

std::string PriceFormat::Format(double amount, const std::string& currency,
                                const std::string& locale) {
    return platform::Locale::FormatPrice(amount, currency, locale);
}

std::string PriceFormat::PlayerLocale() {
    return platform::Locale::Monetary();
}

}  // namespace engine
