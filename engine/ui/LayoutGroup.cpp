#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < Owner()->ChildCount(); ++i) {
        GameObject* c = Owner()->Child(i);
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (rt && !rt->ignoreLayout) out.push_back(rt);
    }
    return out;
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
    // The groups and sliders in hierarchy order are looked for again only once the hierarchy has
    // moved on; a long list then costs its groups, not a walk over every object of every row.
    struct Found {
        const SceneManager* scenes = nullptr;
        uint64_t version = UINT64_MAX;
        std::vector<Component*> items;
    };
    static Found found;
    if (found.scenes != &scenes || found.version != GameObject::HierarchyVersion()) {
        found.items.clear();
        scenes.ForEachObject([](GameObject& o) {
            for (const auto& c : o.Components()) {
                if (ComponentCast<LayoutGroup>(c.get()) || ComponentCast<Slider>(c.get()))
                    found.items.push_back(c.get());
            }
        });
        found.scenes = &scenes;
        found.version = GameObject::HierarchyVersion();
    }
    for (Component* c : found.items) {
        if (!c->Enabled() || !c->Owner()->ActiveInHierarchy()) continue;
        if (auto* g = ComponentCast<LayoutGroup>(c))
            g->Apply();
        else if (auto* s = ComponentCast<Slider>(c))
            s->UpdateFill();
    }
}

}  // namespace engine
