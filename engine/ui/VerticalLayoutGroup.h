// Stacks children from the top down (the answer rows, the level list). With fitHeight the group's
// own height grows to hold them all, which is what a scroll view's content needs (give
// it a top pivot, 0.5,1, so that it grows downward). A list that grows at the end, or whose rows
// change, is laid out again from the first row that changed on.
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

protected:
    void Refresh() override;

private:
    // Sizes of placed_[from..] and their tops below the first child's, and whether the group's
    // height changed with them (fitHeight).
    void Measure(size_t from, Vector2& size, bool& heightChanged);
    void Place(size_t from, Vector2 size);

    std::vector<Vector2> sizes_;
    std::vector<float> tops_;
    // What the last layout saw: the group's size and pivot, where the block of children
    // started, and whether every child keeps its height when the group's changes (no child
    // stretches along it).
    Vector2 laidSize_{-1, -1};
    Vector2 laidPivot_{-1, -1};
    float laidOffset_ = 0;
    float measuredTotal_ = 0;
    bool rigid_ = false;
};

}  // namespace engine
