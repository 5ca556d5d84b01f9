// A vertical scroll view for long lists (the level list): sits on the viewport object, which clips
// what is drawn below it to its rectangle; `content` is the tall child that moves. A drag (a press
// that moves more than dragThreshold pixels) or the mouse wheel (a row a notch) scrolls, and a
// drag started on a button does not click it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
public:
    std::string TypeName() const override { return "ScrollView"; }

    RectTransform* content = nullptr;
    float wheelStep = 80;  // pixels a wheel notch at the least (WheelStep)
    float dragThreshold = 12;

    // How far a wheel notch scrolls: in a list of rows (a vertical layout group on the content),
    // one row and the gap after it, so that a notch never leaves a row half seen; `wheelStep`
    // when that is more, or when the content is no list.
    float WheelStep() const;

    // How far the content is scrolled down, 0 at the top, in pixels.
    float Offset() const;
    float MaxOffset() const;
    // Scrolls to `px` below the top, clamped to [0, MaxOffset()].
    void SetOffset(float px);
    void ScrollBy(float px) { SetOffset(Offset() + px); }
    // 1 at the top, 0 at the bottom.
    float VerticalNormalizedPosition() const;
    // Pins the content's top to the viewport's top (scene builders call it once set up).
    void ResetToTop() { SetOffset(0); }
};

}  // namespace engine
