/*
 * Computes contrast from linearised channels and uses it to keep an ink or swap it.
 */
#include "engine/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
double Linear(float c) {
    double v = std::clamp(double(c), 0.0, 1.0);
    // sRGB decoding: a straight line near black, a power curve above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
}  // namespace

double Contrast::Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast::Ratio(const Color& a, const Color& b) {
    double la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so argument order does not matter; white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Contrast::Needed(int fontSize, bool bold) {
    return fontSize >= 24 || (bold && fontSize >= 19) ? kLargeText : kSmallText;
}

Color Contrast::ReadableInk(const Color& fill, const Color& ink, const Color& dark,
                            const Color& light, int fontSize, bool bold) {
    if (Ratio(ink, fill) >= Needed(fontSize, bold)) return ink;
    // The winner is not checked against Needed; a tie goes to dark.
    return Ratio(dark, fill) >= Ratio(light, fill) ? dark : light;
}

}  // namespace engine
