#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool StretchesVertically(const RectTransform* rt) {
    return rt->anchorMin.Get().y != rt->anchorMax.Get().y;
}

}  // namespace

void VerticalLayoutGroup::Measure(size_t from, Vector2& size, bool& heightChanged) {
    RectTransform* own = RectTransform::Of(Owner());
    float innerW = size.x - padding.left - padding.right;
    sizes_.resize(placed_.size());
    tops_.resize(placed_.size());
    for (size_t i = from; i < placed_.size(); ++i) {
        // Each row's size is worked out from this group's, not by a walk up from the row.
        Vector2 cs = placed_[i]->SizeIn(size);
        if (childForceExpandWidth && cs.x != innerW) {
            placed_[i]->SetSize({innerW, cs.y});
            cs = placed_[i]->SizeIn(size);
        }
        if (StretchesVertically(placed_[i])) rigid_ = false;
        sizes_[i] = cs;
        tops_[i] = i ? tops_[i - 1] + sizes_[i - 1].y + spacing : 0;
    }
    heightChanged = false;
    float total = placed_.empty() ? 0 : tops_.back() + sizes_.back().y;
    measuredTotal_ = total;
    if (fitHeight) {
        float h = total + padding.top + padding.bottom;
        if (size.y != h) {
            own->SetSize({size.x, h});  // grows from its pivot: a top pivot grows downward
            size.y = h;
            heightChanged = true;
        }
    }
}

void VerticalLayoutGroup::Place(size_t from, Vector2 size) {
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    laidOffset_ = padding.top + AlignBlock(childAlignment, {innerW, innerH}, {0, measuredTotal_}).y;
    for (size_t i = from; i < placed_.size(); ++i) {
        Vector2 cs = sizes_[i];
        float x = padding.left + AlignBlock(childAlignment, {innerW, innerH}, {cs.x, 0}).x;
        PlaceChild(placed_[i], x, laidOffset_ + tops_[i], size, cs);
    }
    laidSize_ = size;
}

void VerticalLayoutGroup::Apply() {
    TakeChildren();
    RectTransform* own = RectTransform::Of(Owner());
    Vector2 size = own->Size();
    rigid_ = true;
    bool heightChanged = false;
    Measure(0, size, heightChanged);
    if (heightChanged && !rigid_) {
        // A child stretched along the group's height changes with it.
        for (size_t i = 0; i < placed_.size(); ++i) sizes_[i] = placed_[i]->SizeIn(size);
        for (size_t i = 1; i < placed_.size(); ++i)
            tops_[i] = tops_[i - 1] + sizes_[i - 1].y + spacing;
    }
    laidPivot_ = own->pivot;
    Place(0, size);
}

void VerticalLayoutGroup::Refresh() {
    RectTransform* own = RectTransform::Of(Owner());
    Vector2 size = own->Size();
    // Only the rows from the first changed one on, while nothing above them moves: the group
    // itself unchanged, its rows not stretched along it, no row taken out or reordered.
    if (full_ || !rigid_ || !(size == laidSize_) || !(own->pivot.Get() == laidPivot_) ||
        scanned_ > Owner()->ChildCount()) {
        Apply();
        return;
    }
    size_t measured = sizes_.size();
    if (appended_) {
        for (size_t i = scanned_; i < Owner()->ChildCount(); ++i) {
            GameObject* c = Owner()->Child(i);
            if (!c->ActiveSelf() || c->IsDestroyed()) continue;
            auto* rt = c->GetComponent<RectTransform>();
            if (!rt || rt->ignoreLayout) continue;
            rt->layoutSlot_ = int(placed_.size());
            placed_.push_back(rt);
        }
        scanned_ = Owner()->ChildCount();
    }
    size_t from = std::min(changedFrom_, measured);
    if (from >= placed_.size()) return;
    bool heightChanged = false;
    Measure(from, size, heightChanged);
    if (!rigid_) {
        Apply();
        return;
    }
    // A taller group moves its rows unless it grows from its top.
    if (heightChanged && own->pivot.Get().y != 1) from = 0;
    float before = laidOffset_;
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    float offset =
        padding.top + AlignBlock(childAlignment, {innerW, innerH}, {0, measuredTotal_}).y;
    if (offset != before) from = 0;
    Place(from, size);
}

}  // namespace engine
