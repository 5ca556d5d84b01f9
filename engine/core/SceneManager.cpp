/*
 * Runs the life of scene objects: building and replacing the loaded scene, starting and updating
 * components, and carrying out deferred destroys. The static calls act on the current manager, and
 * do nothing or report nothing found when there is none. Destroys and loads asked for during a
 * frame are only recorded, and EndOfFrame carries them out, destroys before the load. The frame
 * steps call components from a snapshot of the ordered callable list and test each one again just
 * before its call, because earlier calls can disable or destroy it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;
}

SceneManager::SceneManager()
    : kept_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")), callable_([](const Component& c) {
          // Neither activity nor started_ is tested here, so the frame steps must test both
          // themselves.
          return c.hasUpdate_ || c.hasStart_ || c.HasRoutines();
      }) {
    previous_ = g_current;
    g_current = this;
}

SceneManager::~SceneManager() {
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    // g_current still points here while the scenes go, so an OnDestroy that uses the static calls
    // reaches this manager; it is handed back last.
    active_.reset();
    kept_.reset();
    if (g_current == this) g_current = previous_;
}

SceneManager* SceneManager::Current() {
    return g_current;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    registry_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) const {
    return registry_.count(buildIndex) > 0;
}

bool SceneManager::LoadNow(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // Build empties both queues, so without this flush a kept object already waiting for
    // destruction would lose its entry and stay.
    FlushDestroys();
    Build(buildIndex);
    return true;
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager* sm = Current();
    if (!sm) return;
    if (!sm->HasScene(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request in the same frame overwrites this one: after 2 and then 5, only 5 is built.
    sm->pendingLoad_ = buildIndex;
}

int SceneManager::ActiveSceneIndex() {
    SceneManager* sm = Current();
    return sm && sm->active_ ? sm->active_->BuildIndex() : -1;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    SceneManager* sm = Current();
    if (!sm || !object) return;
    while (object->Parent()) object = object->Parent();
    if (object->scene_ == sm->kept_.get()) return;
    std::unique_ptr<GameObject> root = object->Detach();
    sm->kept_->Adopt(std::move(root));
}

GameObject* SceneManager::FindActive(std::string_view name) {
    SceneManager* sm = Current();
    if (!sm) return nullptr;
    if (sm->active_) {
        // The loaded scene wins when both hold the name, though the frame walk visits kept objects
        // first.
        if (GameObject* o = sm->active_->FindActive(name)) return o;
    }
    return sm->kept_->FindActive(name);
}

void SceneManager::QueueDestroy(GameObject* object) {
    if (SceneManager* sm = Current()) sm->destroyQueue_.push_back(object);
}

void SceneManager::QueueDestroy(Component* component) {
    if (SceneManager* sm = Current()) sm->componentDestroyQueue_.push_back(component);
}

void SceneManager::VisitAll(const std::function<void(GameObject&)>& fn,
                            bool includeInactive) const {
    ForEachObject(fn, includeInactive);
}

template <class Pick>
void SceneManager::CollectActive(std::vector<Component*>& out, Pick wanted) const {
    out.clear();
    ForEachObject(
        [&](GameObject& o) {
            if (o.IsDestroyed()) return;
            for (const auto& c : o.Components()) {
                if (c->Enabled() && !c->destroyed_ && wanted(*c)) out.push_back(c.get());
            }
        },
        false);
}

std::vector<Component*> SceneManager::ActiveComponents() const {
    std::vector<Component*> out;
    CollectActive(out, [](const Component&) { return true; });
    return out;
}

const std::vector<Component*>& SceneManager::Callable() {
    return callable_.Get(*this);
}

void SceneManager::StartAndUpdate() {
    // Components that appear during this step (a Start that builds tiles) start next frame. One
    // with neither a Start nor an Update of its own has nothing to be called for.
    snapshot_.clear();
    for (Component* c : Callable()) {
        if ((c->hasUpdate_ || (c->hasStart_ && !c->started_)) && c->IsActiveAndEnabled())
            snapshot_.push_back(c);
    }
    // Start and Update may add components, which a walk would meet next frame: walk a copy.
    std::vector<Component*> snapshot;
    snapshot.swap(snapshot_);
    for (Component* c : snapshot) {
        if (!c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (Component* c : snapshot) {
        // A component disabled by an earlier Start has not been started itself; if a later Start
        // enables it again, started_ keeps its Update from running before its own Start.
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    snapshot.swap(snapshot_);
}

void SceneManager::AdvanceRoutines() {
    snapshot_.clear();
    for (Component* c : Callable()) {
        if (c->HasRoutines() && c->IsActiveAndEnabled()) snapshot_.push_back(c);
    }
    std::vector<Component*> snapshot;
    snapshot.swap(snapshot_);
    for (Component* c : snapshot) {
        if (c->IsActiveAndEnabled()) c->AdvanceRoutines();
    }
    snapshot.swap(snapshot_);
}

void SceneManager::FlushDestroys() {
    // OnDestroy may destroy more; go on until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        // Taking the queue into a local lets OnDestroy queue more without disturbing this loop;
        // the outer loop picks those up. Components go before objects, since deleting an owner
        // first would leave their pointers dangling.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            GameObject* owner = c->Owner();
            if (owner->IsDestroyed()) continue;  // goes with its object below
            c->onDestroyCalled_ = true;
            c->OnDestroy();
            c->ClearRoutines();
            std::erase_if(owner->components_, [&](const auto& p) { return p.get() == c; });
            GameObject::HierarchyChanged();
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) {
            std::unique_ptr<GameObject> dead = o->Detach();
            dead.reset();
        }
    }
}

void SceneManager::EndOfFrame() {
    FlushDestroys();
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before Build, so that a load the new scene's builder asks for survives until the
        // next EndOfFrame.
        pendingLoad_ = -1;
        Build(index);
    }
}

void SceneManager::Build(int buildIndex) {
    active_.reset();
    // Whatever the unloading scene queued in its OnDestroy went with it.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    const Entry& e = registry_.at(buildIndex);
    // The new scene is in place before its builder runs, so ActiveSceneIndex already gives the new
    // index there.
    active_ = std::make_unique<Scene>(buildIndex, e.name);
    e.builder(*active_);
}

}  // namespace engine
