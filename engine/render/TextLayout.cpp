/*
 * Turns a label's text into lines and finds the font size at which they fit. Fit tries sizes from
 * large to small and calls Break for each, which splits at newlines and passes each paragraph to
 * WrapParagraph when wrapping is on. Nothing is kept between calls, and widths come from the
 * caller's measure function.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Length of the UTF-8 character starting at s[i].
size_t CharLen(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
    // counts as one, so callers always move forward, and the min keeps a cut-off sequence inside
    // the string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

void WrapParagraph(const std::string& para, float width, int size,
                   const TextLayout::Measure& measure, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    // The <= gives a trailing space its own empty word, so "a " keeps its space if it fits.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        i = sp + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate, size) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
        }
        // A word wider than the whole line is cut between characters.
        while (!word.empty() && measure(word, size) > width) {
            // One character is taken even when it alone is too wide, otherwise the loop would
            // never end.
            size_t cut = CharLen(word, 0);
            while (cut < word.size()) {
                size_t next = cut + CharLen(word, cut);
                if (measure(word.substr(0, next), size) > width) break;
                cut = next;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> TextLayout::Break(const std::string& text, float width, int size,
                                           bool wrap, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrap && width > 0)
            WrapParagraph(para, width, size, measure, lines);
        else
            lines.push_back(para);
        // Tested after adding the line, so empty text gives one empty line and "a\n" gives two.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextLayoutResult TextLayout::Fit(const std::string& text, float width, float height, int size,
                                 int minSize, bool bestFit, bool wrap, float lineSpacing,
                                 const Measure& measure, const LineHeight& lineHeight) {
    int lowest = bestFit ? std::max(1, std::min(minSize, size)) : size;
    TextLayoutResult r;
    for (int s = size; s >= lowest; --s) {
        r.fontSize = s;
        r.lines = Break(text, width, s, wrap, measure);
        float widest = 0;
        for (const auto& l : r.lines) widest = std::max(widest, measure(l, s));
        // The last line counts without spacing: 3 lines of 40 at spacing 1.5 take 40 * (2 * 1.5 +
        // 1) = 160.
        float h = lineHeight(s) * (float(r.lines.size() - 1) * lineSpacing + 1);
        r.fits = widest <= width + 0.5f && h <= height + 0.5f;
        if (r.fits || !bestFit) return r;
    }
    return r;
}

}  // namespace engine
