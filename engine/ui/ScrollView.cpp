/*
 * Scrolls by moving the content object itself. No scroll position is stored: Offset works it out
 * from the screen tops of viewport and content, and SetOffset clamps its target with MaxOffset,
 * then shifts the content by the difference. Without content, both offsets read 0 and SetOffset
 * does nothing.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

float ScrollView::Offset() const {
    if (!content) return 0;
    return RectTransform::Of(Owner())->Screen().y - content->Screen().y;
}

float ScrollView::MaxOffset() const {
    if (!content) return 0;
    return std::max(0.0f, content->Screen().h - RectTransform::Of(Owner())->Screen().h);
}

void ScrollView::SetOffset(float px) {
    if (!content) return;
    float target = std::clamp(px, 0.0f, MaxOffset());
    float delta = target - Offset();
    if (delta == 0) return;
    GameObject* c = content->Owner();
    // A local position is in the parent's units, so the pixel delta is divided by the parent's
    // world scale as well; a scale of 0 must return before that division.
    float scale = c->Parent() ? c->Parent()->LossyScale().y : 1.0f;
    if (scale == 0) return;
    Vector3 lp = c->LocalPosition();
    // Scrolling down the list moves the content up the screen (world y up).
    c->SetLocalPosition({lp.x, lp.y + delta / (RectTransform::kPixelsPerUnit * scale), lp.z});
}

float ScrollView::WheelStep() const {
    auto* column = content ? content->Owner()->GetComponent<VerticalLayoutGroup>() : nullptr;
    if (!column) return wheelStep;
    for (GameObject* row : content->Owner()->Children()) {
        auto* rt = row->GetComponent<RectTransform>();
        if (!row->ActiveSelf() || !rt || rt->ignoreLayout) continue;
        return std::max(wheelStep, rt->Screen().h + column->spacing);
    }
    return wheelStep;
}

float ScrollView::VerticalNormalizedPosition() const {
    float max = MaxOffset();
    // Content no taller than the viewport counts as at the top, which also avoids dividing by 0.
    return max <= 0 ? 1.0f : 1.0f - Offset() / max;
}

}  // namespace engine
