/*
 * Shared work for groups that place children: it collects the children that take part, turns a
 * top-left pixel offset into a local position, and records what changed since the last layout.
 * Changes arrive through ChildChanged and ChildrenAppended, which only set marks; LayoutPass later
 * calls Refresh on the dirty groups and clears those marks.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (size_t i = 0; i < Owner()->ChildCount(); ++i) {
        GameObject* c = Owner()->Child(i);
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (rt && !rt->ignoreLayout) out.push_back(rt);
    }
}

void LayoutGroup::TakeChildren() {
    LayoutChildren(placed_);
    scanned_ = Owner()->ChildCount();
    // The slot lets ChildChanged find a child in placed_ without a search.
    for (size_t i = 0; i < placed_.size(); ++i) placed_[i]->layoutSlot_ = int(i);
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) const {
    PlaceChild(child, x, y, RectTransform::Of(Owner())->Size(), child->Size());
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, Vector2 size,
                             Vector2 cs) const {
    auto* own = RectTransform::Of(Owner());
    // With a 200x100 group and a 40x20 child, both with centred pivots, (10, 5) gives left -100
    // and top 50, so the child's pivot lands at (-70, 35) pixels.
    float left = -own->pivot.Get().x * size.x, top = (1 - own->pivot.Get().y) * size.y;
    float px = left + x + child->pivot.Get().x * cs.x;
    float py = top - y - (1 - child->pivot.Get().y) * cs.y;
    Vector3 lp = child->Owner()->LocalPosition();
    Vector3 want{px / RectTransform::kPixelsPerUnit, py / RectTransform::kPixelsPerUnit, lp.z};
    // An unchanged position is not written, so a settled layout moves nothing.
    if (!(want == lp)) child->Owner()->SetLocalPosition(want);
}

void LayoutGroup::ApplyAll(SceneManager& scenes) {
    LayoutPass::Run(scenes);
}

void LayoutGroup::Awake() {
    Owner()->WatchChildMoves();
    LayoutPass::GroupChanged();
}

void LayoutGroup::SetDirty() {
    dirty_ = full_ = true;
    LayoutPass::GroupChanged();
}

void LayoutGroup::ChildChanged(RectTransform* child, bool membership) {
    int slot = child->layoutSlot_;
    GameObject* o = child->Owner();
    // A slot may be stale, so it counts only while placed_ still holds this child there.
    bool placed = slot >= 0 && size_t(slot) < placed_.size() && placed_[size_t(slot)] == child;
    bool added = false;
    if (!placed) {
        // New at the end since the last layout? Only those few are looked through.
        for (size_t i = Owner()->ChildCount(); i > scanned_ && !added;)
            added = Owner()->Child(--i) == o;
    }
    if (added) {
        appended_ = true;
    } else if (membership) {
        full_ = true;
    } else if (placed) {
        // Keeps the lowest slot: changes at 5 and then 2 leave 2.
        changedFrom_ = std::min(changedFrom_, size_t(slot));
    } else {
        return;  // one the layout leaves out
    }
    dirty_ = true;
    LayoutPass::GroupChanged();
}

void LayoutGroup::ChildrenAppended() {
    dirty_ = appended_ = true;
    LayoutPass::GroupChanged();
}

}  // namespace engine
