#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
uint64_t g_hierarchyVersion = 0;
uint64_t g_reshapeVersion = 0;
std::vector<Component*> g_grown;
// Past this many, growth counts as a reshape, so that the record stays small.
constexpr size_t kGrownMax = 1 << 16;
}  // namespace

uint64_t GameObject::HierarchyVersion() {
    return g_hierarchyVersion;
}

uint64_t GameObject::ReshapeVersion() {
    return g_reshapeVersion;
}

const std::vector<Component*>& GameObject::Grown() {
    return g_grown;
}

void GameObject::HierarchyChanged() {
    ++g_hierarchyVersion;
    ++g_reshapeVersion;
    g_grown.clear();
}

void GameObject::HierarchyGrew(Component* component) {
    if (g_grown.size() >= kGrownMax) {
        HierarchyChanged();
        return;
    }
    ++g_hierarchyVersion;
    g_grown.push_back(component);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    HierarchyChanged();
    for (auto& c : components_) {
        if (!c->onDestroyCalled_) {
            c->destroyed_ = true;
            c->onDestroyCalled_ = true;
            c->OnDestroy();
        }
    }
    // Routines die before anything they may point at.
    for (auto& c : components_) c->routines_.clear();
    children_.clear();
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

GameObject* GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    child->parent_ = this;
    GameObject* raw = child.get();
    children_.push_back(std::move(child));
    // Nothing to list until it has components, each of which is growth of its own.
    ++g_hierarchyVersion;
    return raw;
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    if (parent_) return parent_->children_;
    assert(scene_ && "a root object belongs to a scene");
    return scene_->roots_;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = Siblings();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: an object cannot become a child of itself or of its children");
        return;
    }
    Vector3 world = Position();
    Scene* scene = GetScene();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    HierarchyChanged();
    if (worldPositionStays) SetPosition(world);
}

GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::SiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const auto& list = Siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return int(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = Siblings();
    int from = SiblingIndex();
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    HierarchyChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()) - 1);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

Vector3 GameObject::Position() const {
    if (!parent_) return localPosition_;
    return parent_->Position() + localPosition_.Scale(parent_->LossyScale());
}

void GameObject::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vector3 origin = parent_->Position();
    Vector3 scale = parent_->LossyScale();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition_ = {div(world.x - origin.x, scale.x), div(world.y - origin.y, scale.y),
                      div(world.z - origin.z, scale.z)};
}

Vector3 GameObject::LossyScale() const {
    Vector3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) s = s.Scale(o->localScale_);
    return s;
}

void GameObject::AddComponentPtr(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    HierarchyGrew(raw);
    raw->Awake();
}

void GameObject::Visit(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    fn(*this);
    // By index: the visitor may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn, includeInactive);
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : children_) c->MarkDestroyed();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    object->MarkDestroyed();
    SceneManager::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    if (component->Owner()->IsDestroyed()) return;  // it goes with its object
    SceneManager::QueueDestroy(component);
}

GameObject* GameObject::FindByName(std::string_view name) {
    return SceneManager::FindActive(name);
}

}  // namespace engine
