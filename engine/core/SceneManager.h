// Scenes by build index: a registry from index to builder, the loaded scene, the objects kept
// across loads, and the per-frame work on them (Start, Update, routines, deferred destroys, a
// requested load). One instance at a time is current; the engine's frame loop owns it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedComponents.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();

    void Register(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const;

    // Builds scene `buildIndex` now, replacing the loaded one (start-up and tests).
    bool LoadNow(int buildIndex);
    // Requests a load; it takes effect at the end of the current frame.
    static void LoadScene(int buildIndex);
    // The build index of the loaded scene, -1 before any.
    static int ActiveSceneIndex();
    Scene* ActiveScene() const { return active_.get(); }
    Scene* KeptScene() const { return kept_.get(); }

    // Keeps a root object (and everything below it) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    static GameObject* FindActive(std::string_view name);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);

    // Frame-loop side: the steps of one frame that touch scene objects.
    void StartAndUpdate();
    void AdvanceRoutines();
    void EndOfFrame();
    // Every active, enabled component in scene order: kept objects first, then the scene's.
    std::vector<Component*> ActiveComponents() const;
    // Visits every object of both scenes in hierarchy order.
    void VisitAll(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    template <class F>
    void ForEachObject(F&& fn, bool includeInactive = true) const {
        for (Scene* scene : {kept_.get(), active_.get()}) {
            if (!scene) continue;
            for (size_t i = 0; i < scene->roots_.size(); ++i)
                scene->roots_[i]->ForEach(fn, includeInactive);
        }
    }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void FlushDestroys();
    void Build(int buildIndex);
    // The active, enabled components that `wanted` picks, in scene order, into `out`.
    template <class Pick>
    void CollectActive(std::vector<Component*>& out, Pick wanted) const;
    // The components the frame loop may have to call (a Start not run yet, an Update of their
    // own, routines), in scene order, active or not; kept up as the hierarchy changes, so a
    // frame need not visit every object.
    const std::vector<Component*>& Callable();

    std::map<int, Entry> registry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingLoad_ = -1;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    SceneManager* previous_ = nullptr;
    std::vector<Component*> snapshot_;  // kept to spare an allocation every frame
    OrderedComponents callable_;
};

}  // namespace engine
