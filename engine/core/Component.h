// Base of every behaviour the engine calls: the game's components (MainLogic, LevelBuild, ...)
// and the engine's own UI elements. Added to a GameObject, which owns it.
//
// Lifecycle: Awake when added; Start once, before the first Update of the component while its
// object is active; Update every frame while active and enabled; OnDestroy when its object (or the
// component) is destroyed at the end of a frame, or when the scene unloads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* Owner() const { return owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    // The type's name as dumps and logs show it ("MainLogic", "Text").
    virtual std::string TypeName() const;

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    // Returns an id for StopRoutine.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();
    int RunningRoutines() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class OrderedComponents;
    template <class T>
    friend T* ComponentCast(Component* c);

    struct RunningRoutine {
        int id;
        Routine routine;
        bool stopped = false;
    };
    // Made when the component starts its first routine: most never do, and a list of thousands
    // of rows would carry an empty list a component.
    struct Routines {
        int nextId = 1;
        std::vector<RunningRoutine> running;
    };

    // Frame-loop side.
    void AdvanceRoutines();
    bool HasRoutines() const { return routines_ && !routines_->running.empty(); }
    void ClearRoutines() {
        if (routines_) routines_->running.clear();
    }

    GameObject* owner_ = nullptr;
    // Set by AddComponent<T>: the type's index for ComponentCast, and whether it has a Start or
    // an Update of its own (the frame loop passes over those that have neither).
    int typeIndex_ = -1;
    bool hasStart_ = true;
    bool hasUpdate_ = true;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool onDestroyCalled_ = false;
    bool advancing_ = false;
    std::unique_ptr<Routines> routines_;
};

namespace detail {
int NextTypeIndex();
// Whether a component of type index `have` is a `want`: 0 not known yet, 1 yes, -1 no. Types
// past the table's end are asked of dynamic_cast every time.
constexpr int kKnownTypes = 256;
inline int8_t knownIsA[kKnownTypes][kKnownTypes] = {};
}  // namespace detail

// A small number for each component type, given out on first use.
template <class T>
int TypeIndexOf() {
    static const int index = detail::NextTypeIndex();
    return index;
}

// dynamic_cast for components, without its cost: the exact type is one compare, and whether a
// type is a kind of another is asked once per pair of types. GetComponent and the frame loop's
// walks use it.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        const int want = TypeIndexOf<T>();
        if (c->typeIndex_ == want) return static_cast<T*>(c);
        if (c->typeIndex_ < 0 || c->typeIndex_ >= detail::kKnownTypes ||
            want >= detail::kKnownTypes)
            return dynamic_cast<T*>(c);
        int8_t& known = detail::knownIsA[c->typeIndex_][want];
        if (known == 0) known = dynamic_cast<T*>(c) ? 1 : -1;
        return known > 0 ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
