// The components of the loaded and kept scenes that one frame-loop step wants, in hierarchy order
// (kept objects first), looked for again only as the hierarchy changes: components added since the
// last look are put in their place one by one, so that a scene that grows by an object a frame
// (a list built a row a frame) costs each frame its new objects, not a walk over every object.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
class GameObject;
class SceneManager;

class OrderedComponents {
public:
    // Whether a component belongs in the list; asked once for each component as it appears.
    using Pick = std::function<bool(const Component&)>;
    explicit OrderedComponents(Pick pick);
    ~OrderedComponents();
    OrderedComponents(const OrderedComponents&) = delete;
    OrderedComponents& operator=(const OrderedComponents&) = delete;

    // The list as the hierarchy now stands. Components marked destroyed stay in it until they
    // are freed (the callers skip them).
    const std::vector<Component*>& Get(const SceneManager& scenes);

    // How much of GameObject::Grown() every list has taken in, and letting go of that much from
    // its front: a long growth then needs no walk over everything to start the record afresh.
    static size_t GrownSeenByAll();
    static void GrownDropped(size_t count);

private:
    void Rebuild(const SceneManager& scenes);
    void Insert(const SceneManager& scenes, Component* c);
    // The last listed component before `c` in hierarchy order, null when none comes before it.
    Component* ListedBefore(const SceneManager& scenes, Component* c) const;
    Component* LastListedIn(GameObject& o) const;
    Component* LastListedOn(GameObject& o, const Component* before = nullptr) const;

    Pick pick_;
    std::vector<Component*> items_;
    std::unordered_set<const Component*> listed_;
    const SceneManager* scenes_ = nullptr;
    uint64_t reshape_ = UINT64_MAX;
    size_t grownSeen_ = 0;
};

}  // namespace engine
