#include "engine/core/OrderedComponents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Every list alive; never freed, as lists may be statics that outlive this file's.
std::vector<OrderedComponents*>& g_lists = *new std::vector<OrderedComponents*>;
}  // namespace

OrderedComponents::OrderedComponents(Pick pick) : pick_(std::move(pick)) {
    g_lists.push_back(this);
}

OrderedComponents::~OrderedComponents() {
    std::erase(g_lists, this);
}

size_t OrderedComponents::GrownSeenByAll() {
    size_t seen = GameObject::Grown().size();
    for (const OrderedComponents* l : g_lists) {
        // A list behind the last reshape walks everything anyway.
        if (l->reshape_ == GameObject::ReshapeVersion()) seen = std::min(seen, l->grownSeen_);
    }
    return seen;
}

void OrderedComponents::GrownDropped(size_t count) {
    for (OrderedComponents* l : g_lists) {
        if (l->reshape_ == GameObject::ReshapeVersion()) l->grownSeen_ -= count;
    }
}

const std::vector<Component*>& OrderedComponents::Get(const SceneManager& scenes) {
    if (scenes_ != &scenes || reshape_ != GameObject::ReshapeVersion()) {
        Rebuild(scenes);
        return items_;
    }
    const std::vector<Component*>& grown = GameObject::Grown();
    for (; grownSeen_ < grown.size(); ++grownSeen_) Insert(scenes, grown[grownSeen_]);
    return items_;
}

void OrderedComponents::Rebuild(const SceneManager& scenes) {
    items_.clear();
    listed_.clear();
    scenes.ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed()) return;
        for (const auto& c : o.Components()) {
            if (!c->destroyed_ && pick_(*c)) {
                items_.push_back(c.get());
                listed_.insert(c.get());
            }
        }
    });
    scenes_ = &scenes;
    reshape_ = GameObject::ReshapeVersion();
    grownSeen_ = GameObject::Grown().size();
}

void OrderedComponents::Insert(const SceneManager& scenes, Component* c) {
    // A component met again (a routine started on it) or one on an object on its way out.
    if (listed_.count(c) || c->destroyed_ || c->Owner()->IsDestroyed() || !pick_(*c)) return;
    Component* before = ListedBefore(scenes, c);
    // What grows is mostly near the end of the list: look for the place from there.
    auto at = items_.begin();
    if (before) {
        auto r = std::find(items_.rbegin(), items_.rend(), before);
        at = r.base();
    }
    items_.insert(at, c);
    listed_.insert(c);
}

Component* OrderedComponents::LastListedOn(GameObject& o, const Component* before) const {
    const auto& cs = o.Components();
    size_t end = cs.size();
    if (before) {
        for (end = 0; end < cs.size() && cs[end].get() != before; ++end) {
        }
    }
    for (size_t i = end; i-- > 0;) {
        if (listed_.count(cs[i].get())) return cs[i].get();
    }
    return nullptr;
}

Component* OrderedComponents::LastListedIn(GameObject& o) const {
    for (size_t i = o.ChildCount(); i-- > 0;) {
        if (Component* c = LastListedIn(*o.Child(i))) return c;
    }
    return LastListedOn(o);
}

Component* OrderedComponents::ListedBefore(const SceneManager& scenes, Component* c) const {
    GameObject* o = c->Owner();
    if (Component* k = LastListedOn(*o, c)) return k;
    // Up the parents: the earlier siblings' objects (the nearest first), then the parent's own.
    for (; o->Parent(); o = o->Parent()) {
        GameObject* parent = o->Parent();
        size_t i = parent->ChildCount();
        while (i > 0 && parent->Child(i - 1) != o) --i;
        if (i > 0) --i;  // i: the earlier siblings
        while (i-- > 0) {
            if (Component* k = LastListedIn(*parent->Child(i))) return k;
        }
        if (Component* k = LastListedOn(*parent)) return k;
    }
    // Among the roots: the earlier roots of its scene, then the kept scene's when it is the
    // loaded one.
    Scene* scene = o->GetScene();
    Scene* order[] = {scenes.ActiveScene(), scenes.KeptScene()};
    bool passed = false;
    for (Scene* s : order) {
        if (!s) continue;
        if (s != scene && !passed) continue;
        std::vector<GameObject*> roots = s->Roots();
        size_t i = roots.size();
        if (!passed) {
            while (i > 0 && roots[i - 1] != o) --i;
            if (i > 0) --i;
        }
        passed = true;
        while (i-- > 0) {
            if (Component* k = LastListedIn(*roots[i])) return k;
        }
    }
    return nullptr;
}

}  // namespace engine
