#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Apply() {
    // Kept between frames: a long list is laid out many times a second.
    LayoutChildren(children_);
    RectTransform* own = RectTransform::Of(Owner());
    Vector2 size = own->Size();
    float innerW = size.x - padding.left - padding.right;
    float total = 0;
    sizes_.resize(children_.size());
    for (size_t i = 0; i < children_.size(); ++i) {
        // Each row's size is worked out from this group's, not by a walk up from the row.
        Vector2 cs = children_[i]->SizeIn(size);
        if (childForceExpandWidth && cs.x != innerW) {
            children_[i]->SetSize({innerW, cs.y});
            cs = children_[i]->SizeIn(size);
        }
        sizes_[i] = cs;
        total += cs.y + (i ? spacing : 0);
    }
    if (fitHeight) {
        float h = total + padding.top + padding.bottom;
        if (size.y != h) {
            own->SetSize({size.x, h});  // grows from its pivot: a top pivot grows downward
            size.y = h;
        }
    }
    float innerH = size.y - padding.top - padding.bottom;
    float y = padding.top + AlignBlock(childAlignment, {innerW, innerH}, {0, total}).y;
    for (size_t i = 0; i < children_.size(); ++i) {
        // A child stretched along the group's height changes with it.
        Vector2 cs = fitHeight ? children_[i]->SizeIn(size) : sizes_[i];
        float x = padding.left + AlignBlock(childAlignment, {innerW, innerH}, {cs.x, 0}).x;
        PlaceChild(children_[i], x, y, size, cs);
        y += cs.y + spacing;
    }
}

}  // namespace engine
