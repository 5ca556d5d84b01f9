// A text label: UTF-8 text in DejaVu Sans, with size, colour, alignment, several lines (explicit
// "\n" and word wrap at the rectangle's width), bold, and best fit (shrinks down to minSize until
// it fits its rectangle). The game writes its UTF-16 words through SetText16.
#pragma once

#include <string>

#include "engine/core/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text();
    std::string TypeName() const override { return "Text"; }

    std::string text;   // UTF-8
    int fontSize = 32;  // pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Wrap words at the rectangle's width; false keeps each line whole.
    bool wrap = true;
    // Shrinks from fontSize down to minSize until every line fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    float lineSpacing = 1.0f;
    // Room kept free inside the rectangle, in pixels: the label is laid out and aligned in what is
    // left. A label sharing its object with the card it sits on (a level list's row, one object
    // of ten thousand) takes its own part of the card this way.
    struct Padding {
        float left = 0, top = 0, right = 0, bottom = 0;
    } padding;
    // The size it is laid out in: its rectangle's less the padding.
    Vector2 AreaSize() const;

    void SetText16(const String16& s) { text = Utf16ToUtf8(s); }
    String16 Text16() const { return Utf8ToUtf16(text); }
};

}  // namespace engine
