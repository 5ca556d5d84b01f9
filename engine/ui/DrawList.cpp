/*
 * Flattens the scene trees into one list of draw items. Collect gathers the roots, sorts them by
 * canvas order and walks each depth first. Clip, alpha and the blocked flag go down by value, so
 * what a branch changes does not reach its siblings.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

constexpr ScreenRect kCanvas{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};

void Walk(GameObject& o, ScreenRect clip, float alpha, bool blocked, std::vector<DrawItem>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= g->alpha;
        blocked = blocked || !g->blocksRaycasts;
    }
    RectTransform* rt = o.GetComponent<RectTransform>();
    ScreenRect own = rt ? rt->Screen() : ScreenRect{};
    for (const auto& c : o.Components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (!g || !rt || !g->IsActiveAndEnabled()) continue;
        if (own.Intersect(clip).w <= 0 && own.w > 0) continue;  // far off screen or scrolled away
        out.push_back({g, own, clip, alpha * g->color.a, blocked});
    }
    // Narrowed only after the object's own graphics were added, so a scroll view's view clips its
    // children but not its own background.
    if (auto* sv = o.GetComponent<ScrollView>(); sv && sv->Enabled() && rt)
        clip = clip.Intersect(own);
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), clip, alpha, blocked, out);
}

int SortingOrder(GameObject* root) {
    auto* c = root->GetComponent<Canvas>();
    return c ? c->sortingOrder : 0;
}

}  // namespace

void DrawList::Collect(SceneManager& scenes, std::vector<DrawItem>& out) {
    out.clear();
    std::vector<GameObject*> roots;
    if (Scene* s = scenes.ActiveScene()) roots = s->Roots();
    if (Scene* k = scenes.KeptScene()) {
        auto kept = k->Roots();
        roots.insert(roots.end(), kept.begin(), kept.end());
    }
    // Stable, so roots of equal order keep their place: the active scene's first, the kept ones
    // after them and so on top.
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        return SortingOrder(a) < SortingOrder(b);
    });
    for (GameObject* r : roots) Walk(*r, kCanvas, 1.0f, false, out);
}

}  // namespace engine
