// How well one colour reads on another, as WCAG measures it: relative luminance and the contrast
// ratio (1 to 21), and the choice of an ink that reads on a fill. Scene builders pick label inks
// with it; the look tests measure drawn frames with it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Contrast {
public:
    // WCAG AA: small text needs 4.5:1, large text (24 px, or 19 px bold) and icons 3:1.
    static constexpr double kSmallText = 4.5;
    static constexpr double kLargeText = 3.0;

    static double Luminance(const Color& c);
    static double Ratio(const Color& a, const Color& b);
    static double Needed(int fontSize, bool bold);
    // `ink` when it reads on `fill` at that size; else whichever of `dark` and `light` reads
    // better.
    static Color ReadableInk(const Color& fill, const Color& ink, const Color& dark,
                             const Color& light, int fontSize, bool bold);
};

}  // namespace engine
