#include "engine/ui/LayoutPass.h"

#include <algorithm>

#include "engine/core/OrderedComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

LayoutGroup* GroupOn(const GameObject* o) {
    return o ? o->GetComponent<LayoutGroup>() : nullptr;
}

}  // namespace

void LayoutPass::SliderChanged(Slider* slider) {
    if (slider->queued_) return;
    slider->queued_ = true;
    sliders_.push_back(slider);
}

void LayoutPass::SliderGone(Slider* slider) {
    if (!slider->queued_) return;
    std::erase(sliders_, slider);
}

void LayoutPass::Resized(GameObject* o, LayoutGroup* applied) {
    if (LayoutGroup* g = GroupOn(o); g && g != applied) g->SetDirty();
    if (auto* s = o->GetComponent<Slider>()) SliderChanged(s);
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    // A bar's fill changed from outside: the bar puts it back.
    GameObject* parent = o->Parent();
    if (auto* s = parent ? parent->GetComponent<Slider>() : nullptr; s && s->fillRect.Get() == rt)
        SliderChanged(s);
    if (o->ChildrenFollowingSize() == 0) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        GameObject* c = o->Child(i);
        if (c->FollowsParentSize()) Resized(c, applied);
    }
}

void LayoutPass::TakeNotices(LayoutGroup* applied) {
    GameObject::TakeLayoutNotices(notices_);
    if (notices_.empty()) return;
    constexpr uint8_t kOwn = GameObject::kNoticeRect | GameObject::kNoticeMembership;
    for (const GameObject::Notice& n : notices_) {
        GameObject* o = n.object;
        if (o->IsDestroyed()) continue;  // its parent has a notice of its own
        auto* rt = o->GetComponent<RectTransform>();
        GameObject* parent = o->Parent();
        LayoutGroup* around = GroupOn(parent);
        if (around && around != applied && rt)
            around->ChildChanged(rt, n.what & GameObject::kNoticeMembership);
        // Shown again: what changed below it while hidden is laid out now.
        if (n.what & GameObject::kNoticeMembership) groupsPending_ = true;
        if (n.what & kOwn) Resized(o, applied);
        if (LayoutGroup* own = GroupOn(o); own && own != applied) {
            if (n.what & GameObject::kNoticeChildren) own->SetDirty();
            if (n.what & GameObject::kNoticeAppended) own->ChildrenAppended();
        }
    }
}

void LayoutPass::Run(SceneManager& scenes) {
    if (&scenes != lastScenes_) {
        lastScenes_ = &scenes;
        groupsPending_ = true;
    }
    TakeNotices(nullptr);
    if (groupsPending_) {
        groupsPending_ = false;
        // The groups in hierarchy order, kept up as the hierarchy changes: parents first, in one
        // pass, so that a group that fits its own size to its children sets that size before any
        // group inside it runs.
        static OrderedComponents groups([](const Component& c) {
            return ComponentCast<LayoutGroup>(const_cast<Component*>(&c)) != nullptr;
        });
        for (Component* c : groups.Get(scenes)) {
            auto* g = static_cast<LayoutGroup*>(c);
            if (!g->dirty_ || !g->Enabled() || g->Owner()->IsDestroyed()) continue;
            // A hidden group keeps its mark until it is shown.
            if (!g->Owner()->ActiveInHierarchy()) continue;
            g->Refresh();
            g->dirty_ = g->full_ = g->appended_ = false;
            g->changedFrom_ = SIZE_MAX;
            TakeNotices(g);
        }
        // What the groups did is taken in; anything they marked anew waits for the next pass.
    }
    // Bars are put right whether shown or not: placing a hidden bar's fill is harmless.
    while (!sliders_.empty()) {
        std::vector<Slider*> now;
        now.swap(sliders_);
        for (Slider* s : now) s->queued_ = false;
        for (Slider* s : now) {
            if (s->Enabled()) s->UpdateFill();
        }
        TakeNotices(nullptr);
    }
}

}  // namespace engine
