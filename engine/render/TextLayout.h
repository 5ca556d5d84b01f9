// Breaks a label's text into lines that fit its rectangle and, for best fit, picks the largest font
// size that fits. Measuring is passed in, so the rules are tested without fonts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLayoutResult {
    int fontSize = 0;
    std::vector<std::string> lines;
    bool fits = true;
};

class TextLayout {
public:
    // Width in pixels of `s` at font size `size`.
    using Measure = std::function<float(const std::string& s, int size)>;
    // Height of one line at `size`.
    using LineHeight = std::function<float(int size)>;

    // Explicit "\n" always breaks; with `wrap` words move to the next line at `width` (a word wider
    // than the line is cut between UTF-8 characters).
    static std::vector<std::string> Break(const std::string& text, float width, int size, bool wrap,
                                          const Measure& measure);
    // From `size` down to `minSize` when bestFit, the first size whose lines fit width x height.
    static TextLayoutResult Fit(const std::string& text, float width, float height, int size,
                                int minSize, bool bestFit, bool wrap, float lineSpacing,
                                const Measure& measure, const LineHeight& lineHeight);
};

}  // namespace engine
