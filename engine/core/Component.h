// Base of every behaviour the engine calls: the game's components (MainLogic, LevelBuild, ...)
// and the engine's own UI elements. Added to a GameObject, which owns it.
//
// Lifecycle: Awake when added; Start once, before the first Update of the component while its
// object is active; Update every frame while active and enabled; OnDestroy when its object (or the
// component) is destroyed at the end of a frame, or when the scene unloads.
#pragma once

#include <cstdint>
#include <string>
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
    void SetEnabled(bool enabled) { enabled_ = enabled; }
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

    struct RunningRoutine {
        int id;
        Routine routine;
        bool stopped = false;
    };

    // Frame-loop side.
    void AdvanceRoutines();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool onDestroyCalled_ = false;
    bool advancing_ = false;
    int nextRoutineId_ = 1;
    std::vector<RunningRoutine> routines_;
};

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
