#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Apply() {
    auto children = LayoutChildren();
    RectTransform* own = RectTransform::Of(Owner());
    Vector2 size = own->Size();
    float innerW = size.x - padding.left - padding.right;
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (childForceExpandWidth) {
            Vector2 cs = children[i]->SizeIn(size);
            if (cs.x != innerW) children[i]->SetSize({innerW, cs.y});
        }
        total += children[i]->SizeIn(size).y + (i ? spacing : 0);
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
    for (RectTransform* c : children) {
        // Each row's size is worked out from this group's, not by a walk up from the row.
        Vector2 cs = c->SizeIn(size);
        float x = padding.left + AlignBlock(childAlignment, {innerW, innerH}, {cs.x, 0}).x;
        PlaceChild(c, x, y, size, cs);
        y += cs.y + spacing;
    }
}

}  // namespace engine
