#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // Marked first, so that an OnDestroy that destroys another object of this scene queues nothing.
    for (auto& r : roots_) r->MarkDestroyed();
    // Last root first, so that what was built later (and may point at earlier objects) goes first.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::CreateRoot(std::string name) {
    auto root = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = root.get();
    Adopt(std::move(root));
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    roots_.push_back(std::move(root));
    GameObject::HierarchyChanged();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindActive(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->Visit(
            [&](GameObject& o) {
                if (!found && !o.IsDestroyed() && o.Name() == name) found = &o;
            },
            false);
        if (found) return found;
    }
    return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->IsDestroyed() || r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace engine
