#include "engine/ui/LayoutGroup.h"

#include "engine/core/OrderedComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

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

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) const {
    PlaceChild(child, x, y, RectTransform::Of(Owner())->Size(), child->Size());
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, Vector2 size,
                             Vector2 cs) const {
    auto* own = RectTransform::Of(Owner());
    float left = -own->pivot.x * size.x, top = (1 - own->pivot.y) * size.y;
    float px = left + x + child->pivot.x * cs.x;
    float py = top - y - (1 - child->pivot.y) * cs.y;
    Vector3 lp = child->Owner()->LocalPosition();
    Vector3 want{px / RectTransform::kPixelsPerUnit, py / RectTransform::kPixelsPerUnit, lp.z};
    if (!(want == lp)) child->Owner()->SetLocalPosition(want);
}

void LayoutGroup::ApplyAll(SceneManager& scenes) {
    // Parents first, in one pass: a group that fits its own size to its children sets that size
    // before any group inside it runs, which is all the level list needs.
    // The groups and sliders in hierarchy order, kept up as the hierarchy changes; a long list
    // then costs its groups, not a walk over every object of every row.
    static OrderedComponents found([](const Component& c) {
        auto* k = const_cast<Component*>(&c);
        return ComponentCast<LayoutGroup>(k) || ComponentCast<Slider>(k);
    });
    for (Component* c : found.Get(scenes)) {
        if (!c->Enabled()) continue;
        if (auto* s = ComponentCast<Slider>(c)) {
            // Cheaper than asking whether it is shown: placing a hidden bar's fill is harmless.
            s->UpdateFill();
        } else if (c->Owner()->ActiveInHierarchy()) {
            static_cast<LayoutGroup*>(c)->Apply();
        }
    }
}

}  // namespace engine
