/*
 * Lines children up in two passes: the first sums their widths, the second places them from the
 * aligned start.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Apply() {
    auto children = LayoutChildren();
    RectTransform* own = RectTransform::Of(Owner());
    Vector2 size = own->Size();
    float innerH = size.y - padding.top - padding.bottom;
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (childForceExpandHeight) {
            Vector2 cs = children[i]->Size();
            if (cs.y != innerH) children[i]->SetSize({cs.x, innerH});
        }
        // Gaps lie only between children: widths 50 and 70 with spacing 10 total 130.
        total += children[i]->Size().x + (i ? spacing : 0);
    }
    // Runs before alignment, which needs the final width; with no children the group shrinks to
    // its padding.
    if (fitWidth) {
        float w = total + padding.left + padding.right;
        if (size.x != w) {
            own->SetSize({w, size.y});
            size.x = w;
        }
    }
    float innerW = size.x - padding.left - padding.right;
    float x = padding.left + AlignBlock(childAlignment, {innerW, innerH}, {total, 0}).x;
    for (RectTransform* c : children) {
        Vector2 cs = c->Size();
        // Each child is aligned vertically on its own, while x was aligned once for the whole row.
        float y = padding.top + AlignBlock(childAlignment, {innerW, innerH}, {0, cs.y}).y;
        PlaceChild(c, x, y);
        x += cs.x + spacing;
    }
}

}  // namespace engine
