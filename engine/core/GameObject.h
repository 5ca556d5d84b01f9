// A scene object: a name, an active flag, a place in the hierarchy, a position and scale, and the
// components that give it behaviour. A scene owns its root objects; an object owns its children
// and its components. Destroy() takes effect at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Scene;

class GameObject {
public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Calls OnDestroy of its components, then of its children's, and frees them all.
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Its own flag, and whether it and every parent above it are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // A new child at the end of this object's children.
    GameObject* AddChild(std::string name);
    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const;
    // Moves the object under `parent` (at the end of its children), or to the root of the scene it
    // is in when `parent` is null. With worldPositionStays its world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const;
    std::vector<GameObject*> Children() const;
    // Position among the parent's children (or the scene's roots), and moving it there.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The direct child called `name`, or a path of names "A/B/C" below this object; inactive
    // children are found too.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    // World position and scale: the parents' offsets and scales applied in turn. Both are kept
    // until a position, a scale or the hierarchy changes anywhere (TransformVersion), so that a
    // still frame asks each object for them at almost no cost.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component of type T on this object.
    template <class T>
    T* GetComponent() const;
    // The first T on this object or below it, in hierarchy order (depth first, children in sibling
    // order). Objects that are not active in the hierarchy are passed over unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits this object and everything below it, depth first in sibling order.
    void Visit(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
    // The same walk without a std::function, for the frame loop's walks over every object.
    template <class F>
    void ForEach(F&& fn, bool includeInactive = true);

    // Destroyed at the end of the current frame, with everything below it.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool IsDestroyed() const { return destroyed_; }
    // The first active object called `name` in the loaded scene and the kept objects.
    static GameObject* FindByName(std::string_view name);

    // Moves on whenever an object or a component is added, freed or moved in the hierarchy, or a
    // routine starts: what a walk found in hierarchy order holds until it moves.
    static uint64_t HierarchyVersion();
    static void HierarchyChanged();
    // Growth alone (a component added, or one that starts a routine) moves HierarchyVersion but
    // not ReshapeVersion; the components grown since the last reshape are in Grown(), in order,
    // for lists kept in hierarchy order to take in without a walk (see OrderedComponents). What
    // every list has taken in may be let go from its front.
    static uint64_t ReshapeVersion();
    // Moves on whenever anything a screen rectangle depends on may have changed: a position, a
    // scale, a rectangle's fields, the hierarchy. What is worked out from those holds until then.
    static uint64_t TransformVersion() { return transformVersion_; }
    static void TransformChanged() { ++transformVersion_; }
    static const std::vector<Component*>& Grown();
    static void HierarchyGrew(Component* component);

    // What changed on an object, since the last layout pass, that a layout may depend on: the
    // UI's layout pass (engine/ui/LayoutPass.h) takes these notices and lays out only what they
    // touch, so that a frame in which nothing changed does no layout work.
    enum LayoutNotice : uint8_t {
        kNoticeRect = 1,        // its rectangle: size, anchors or pivot
        kNoticeMembership = 2,  // shown or hidden, or taken into or out of its parent's layout
        kNoticeMoved = 4,       // moved, under a parent that places its children
        kNoticeChildren = 8,    // a child removed, destroyed or put in another place
        kNoticeAppended = 16,   // a child added at the end
    };
    struct Notice {
        GameObject* object;
        uint8_t what;
    };
    void NoticeLayout(uint8_t what);
    // Moves the notices given since the last call into `out` (emptied first).
    static void TakeLayoutNotices(std::vector<Notice>& out);
    // Set by a component that places this object's children: their moves are noticed too (the
    // layout puts a child back where it belongs, as it would every frame).
    void WatchChildMoves() { watchChildMoves_ = true; }
    // Set by the UI while the object's size follows its parent's: a parent whose size changed
    // then looks through its children only when some of them follow it.
    void SetFollowsParentSize(bool follows);
    bool FollowsParentSize() const { return followsParentSize_; }
    uint32_t ChildrenFollowingSize() const { return childrenFollowingSize_; }

private:
    friend class Scene;
    friend class SceneManager;

    std::unique_ptr<GameObject> Detach();
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void AddComponentPtr(std::unique_ptr<Component> c);
    void MarkDestroyed();

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool watchChildMoves_ = false;
    bool followsParentSize_ = false;
    uint32_t childrenFollowingSize_ = 0;
    uint8_t noticed_ = 0;
    int32_t noticeSlot_ = -1;  // where in the list of noticed objects, while noticed_
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Position() and LossyScale() as of worldAt_ (a TransformVersion).
    mutable uint64_t worldAt_ = 0;
    mutable Vector3 world_;
    mutable Vector3 lossyScale_;
    void UpdateWorld() const;
    static inline uint64_t transformVersion_ = 1;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    c->typeIndex_ = TypeIndexOf<T>();
    // A type that declares neither inherits Component's own empty Start and Update.
    c->hasStart_ = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    AddComponentPtr(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (T* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Visit(
        [&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (const auto& c : o.components_) {
                if (c->destroyed_) continue;
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

template <class F>
void GameObject::ForEach(F&& fn, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    fn(*this);
    // By index: the visitor may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
