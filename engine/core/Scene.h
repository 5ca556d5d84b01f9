// A loaded scene: the root objects one scene builder made, and its build index. The scene manager
// owns the loaded scene and a second one for the objects kept across loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(int buildIndex, std::string name = {});
    ~Scene();

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }

    GameObject* CreateRoot(std::string name);
    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t index) const { return roots_[index].get(); }
    std::vector<GameObject*> Roots() const;
    // The first active object called `name`, depth first over the roots.
    GameObject* FindActive(std::string_view name) const;
    // An object by its path of names from a root, "Canvas/LevelPanelCanvas/Title".
    GameObject* FindPath(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> root);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
