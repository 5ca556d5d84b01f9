// Stacks children from the top down (the answer rows, the level list). With fitHeight the group's
// own height grows to hold them all, which is what a scroll view's content needs (give
// it a top pivot, 0.5,1, so that it grows downward).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
    void Apply() override;

    float spacing = 0;
    // Children take the group's inner width.
    bool childForceExpandWidth = false;
    bool fitHeight = false;

private:
    std::vector<RectTransform*> children_;
    std::vector<Vector2> sizes_;
};

}  // namespace engine
