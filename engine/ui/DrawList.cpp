#include "engine/ui/DrawList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

constexpr ScreenRect kCanvas{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
// A list at least this long remembers which of its children meet the view.
constexpr size_t kLongList = 32;

bool HasArea(const ScreenRect& r) {
    return r.w > 0 && r.h > 0;
}

bool Meets(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The children of a long list that may meet the view: [lo, hi), as of a TransformVersion, a view
// and a number of children.
struct Span {
    uint64_t version = 0;
    ScreenRect clip;
    size_t count = 0;
    size_t lo = 0, hi = 0;
};

struct Walker {
    std::vector<DrawItem>& out;
    bool cullRows;
    std::unordered_map<const GameObject*, Span>& spans;

    // Whether a child, with everything below it, cannot be seen in `clip`.
    static bool Hidden(const GameObject& child, const ScreenRect& clip) {
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) return false;
        ScreenRect r = rt->Screen();
        return HasArea(r) && !Meets(r, clip);
    }

    const Span& SpanOf(const GameObject& o, const ScreenRect& clip) {
        Span& s = spans[&o];
        const uint64_t v = GameObject::TransformVersion();
        if (s.version == v && s.clip == clip && s.count == o.ChildCount()) return s;
        s = {v, clip, o.ChildCount(), o.ChildCount(), 0};
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            if (Hidden(*o.Child(i), clip)) continue;
            s.lo = std::min(s.lo, i);
            s.hi = i + 1;
        }
        if (s.lo > s.hi) s.lo = s.hi;
        return s;
    }

    // `scrolled`: below a scroll view, whose view `clip` is.
    void Walk(GameObject& o, ScreenRect clip, float alpha, bool blocked, bool scrolled) {
        if (!o.ActiveSelf() || o.IsDestroyed()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled()) {
            alpha *= g->alpha;
            blocked = blocked || !g->blocksRaycasts;
        }
        RectTransform* rt = o.GetComponent<RectTransform>();
        ScreenRect own = rt ? rt->Screen() : ScreenRect{};
        for (const auto& c : o.Components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (!g || !rt || !g->IsActiveAndEnabled()) continue;
            // Far off screen or scrolled away; the keyboard's walk keeps the rows above and below
            // the view, which it can scroll to.
            if (cullRows ? HasArea(own) && !Meets(own, clip)
                         : own.Intersect(clip).w <= 0 && own.w > 0)
                continue;
            out.push_back({g, own, clip, alpha * g->color.a, blocked});
        }
        if (auto* sv = o.GetComponent<ScrollView>(); sv && sv->Enabled() && rt) {
            clip = clip.Intersect(own);
            scrolled = true;
            // A view that shows nothing: neither drawn nor tapped below it.
            if (!HasArea(clip) && cullRows) return;
        }
        size_t lo = 0, hi = o.ChildCount();
        const bool cull = cullRows && scrolled;
        if (cull && hi >= kLongList) {
            const Span& s = SpanOf(o, clip);
            lo = s.lo;
            hi = s.hi;
        }
        for (size_t i = lo; i < hi; ++i) {
            GameObject& child = *o.Child(i);
            if (cull && Hidden(child, clip)) continue;
            Walk(child, clip, alpha, blocked, scrolled);
        }
    }
};

int SortingOrder(GameObject* root) {
    auto* c = root->GetComponent<Canvas>();
    return c ? c->sortingOrder : 0;
}

}  // namespace

void DrawList::Collect(SceneManager& scenes, std::vector<DrawItem>& out, Rows rows) {
    out.clear();
    // Kept between frames, so a frame allocates nothing here.
    static std::vector<GameObject*> roots;
    static std::unordered_map<const GameObject*, Span> spans;
    roots.clear();
    for (Scene* s : {scenes.ActiveScene(), scenes.KeptScene()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->RootCount(); ++i) roots.push_back(s->Root(i));
    }
    // By sorting order, in scene order among equals; an insertion sort, as a stable sort would
    // take a buffer every frame for a handful of roots.
    for (size_t i = 1; i < roots.size(); ++i) {
        for (size_t j = i; j > 0 && SortingOrder(roots[j]) < SortingOrder(roots[j - 1]); --j)
            std::swap(roots[j], roots[j - 1]);
    }
    // Lists freed since: their spans can never match again (a free moves the version on).
    if (spans.size() > 256) spans.clear();
    Walker w{out, rows == Rows::InView, spans};
    for (GameObject* r : roots) w.Walk(*r, kCanvas, 1.0f, false, false);
}

}  // namespace engine
