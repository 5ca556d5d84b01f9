// Base of the layout groups: they place their active children in sibling order inside their own
// rectangle, less padding. Children keep their own sizes unless the group says otherwise.
// LayoutGroup::ApplyAll runs each frame (and before every hit test and draw) and lays out again
// the groups whose rectangle or children changed since (see LayoutPass). A group's own settings
// (padding, spacing, ...) are read when it is laid out: set them as the group is built, or call
// SetDirty after changing them later.
#pragma once

#include <cstdint>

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

    void Awake() override;

    // Places the children now.
    virtual void Apply() = 0;
    // Every active layout group of the loaded and kept scenes that changed, parents before
    // children, and the bars whose value changed.
    static void ApplyAll(SceneManager& scenes);

    // Laid out again in full at the next pass.
    void SetDirty();

protected:
    friend class LayoutPass;

    // Lays out again what changed since the last pass; all of it unless a group knows better.
    virtual void Refresh() { Apply(); }
    // What changed: `child` (one of the children) moved or resized, or was shown, hidden, taken
    // in or left out (`membership`); children came at the end.
    void ChildChanged(RectTransform* child, bool membership);
    void ChildrenAppended();

    bool dirty_ = true;
    bool full_ = true;
    bool appended_ = false;
    // The first of the children placed last time that changed.
    size_t changedFrom_ = SIZE_MAX;
    // The children as a group that lays out part of them places them (see TakeChildren).
    std::vector<RectTransform*> placed_;
    // How many of the object's children the last TakeChildren looked at.
    size_t scanned_ = 0;
    // LayoutChildren into placed_, each child told its place there.
    void TakeChildren();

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
