// Base of the layout groups: each frame (and before every hit test and draw) they place their
// active children in sibling order inside their own rectangle, less padding. Children keep their
// own sizes unless the group says otherwise. LayoutGroup::ApplyAll runs every group of the scenes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;
class SceneManager;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    // Where the block of children sits when it is smaller than the group (MiddleCenter centres).
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Apply() = 0;
    // Every active layout group of the loaded and kept scenes, parents before children.
    static void ApplyAll(SceneManager& scenes);

protected:
    // The children that take part: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The same into `out`, which a group may keep to spare an allocation a frame.
    void LayoutChildren(std::vector<RectTransform*>& out) const;
    // Puts a child's top-left corner at (x, y) pixels from the group's top-left corner (y down).
    void PlaceChild(RectTransform* child, float x, float y) const;
    // The same, with this group's size and the child's already known.
    void PlaceChild(RectTransform* child, float x, float y, Vector2 size, Vector2 childSize) const;
};

}  // namespace engine
