#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/OrderedComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Goes up with growth and reshaping alike, while g_reshapeVersion goes up only when the growth
// record is thrown away and lists must be built anew.
uint64_t g_hierarchyVersion = 0;
uint64_t g_reshapeVersion = 0;
// Components added since the last reshape, oldest first. The pointers own nothing.
std::vector<Component*> g_grown;
// Never freed: an object may outlive the statics of this file at exit.
std::vector<GameObject*>& g_noticed = *new std::vector<GameObject*>;
// Past this many, the part of the growth record that every list has taken in is let go, so that
// the record stays small.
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
    TransformChanged();
    ++g_hierarchyVersion;
    ++g_reshapeVersion;
    g_grown.clear();
}

void GameObject::HierarchyGrew(Component* component) {
    if (g_grown.size() >= kGrownMax) {
        // Only when some list is far behind does growth count as a reshape, and every list walks
        // the hierarchy again.
        size_t seen = OrderedComponents::GrownSeenByAll();
        if (seen < kGrownMax / 2) {
            HierarchyChanged();
            return;
        }
        g_grown.erase(g_grown.begin(), g_grown.begin() + std::ptrdiff_t(seen));
        OrderedComponents::GrownDropped(seen);
    }
    ++g_hierarchyVersion;
    // A new rectangle changes the size its children stretch with.
    TransformChanged();
    g_grown.push_back(component);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// The first notice puts the object in the list and later ones only add bits, so it is listed once
// however often it changes. noticeSlot_ remembers the place, which lets the destructor take it out
// without a search.
void GameObject::NoticeLayout(uint8_t what) {
    if (noticed_ == 0) {
        noticeSlot_ = int32_t(g_noticed.size());
        g_noticed.push_back(this);
    }
    noticed_ |= what;
}

void GameObject::TakeLayoutNotices(std::vector<Notice>& out) {
    out.clear();
    out.reserve(g_noticed.size());
    for (GameObject* o : g_noticed) {
        out.push_back({o, o->noticed_});
        o->noticed_ = 0;
        o->noticeSlot_ = -1;
    }
    g_noticed.clear();
}

void GameObject::SetFollowsParentSize(bool follows) {
    if (followsParentSize_ == follows) return;
    followsParentSize_ = follows;
    // Adding uint32_t(-1) wraps round in 32-bit unsigned arithmetic and so takes one away: 3
    // becomes 2.
    if (parent_) parent_->childrenFollowingSize_ += follows ? 1 : uint32_t(-1);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NoticeLayout(kNoticeMembership);
}

void GameObject::SetLocalPosition(Vector3 p) {
    if (localPosition_ == p) return;
    localPosition_ = p;
    TransformChanged();
    if (parent_ && parent_->watchChildMoves_) NoticeLayout(kNoticeMoved);
}

GameObject::~GameObject() {
    if (noticed_) {
        // Out of the list at once: the one moved into its place takes its slot.
        GameObject* last = g_noticed.back();
        g_noticed[size_t(noticeSlot_)] = last;
        last->noticeSlot_ = noticeSlot_;
        g_noticed.pop_back();
        noticed_ = 0;
    }
    HierarchyChanged();
    for (auto& c : components_) {
        if (!c->onDestroyCalled_) {
            c->destroyed_ = true;
            c->onDestroyCalled_ = true;
            c->OnDestroy();
        }
    }
    // Routines die before anything they may point at.
    for (auto& c : components_) c->ClearRoutines();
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
    NoticeLayout(kNoticeAppended);
    // Nothing to list until it has components, each of which is growth of its own.
    ++g_hierarchyVersion;
    return raw;
}

Scene* GameObject::GetScene() const {
    // SetParent clears scene_ on an object that gains a parent and sets it on one that becomes a
    // root, so the root is the one to ask.
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    if (parent_) return parent_->children_;
    assert(scene_ && "a root object belongs to a scene");
    return scene_->roots_;
}

// Takes the object out of its owner's list and hands over ownership. parent_ and scene_ still hold
// the old values, so the caller must set them and report the change, as SetParent does.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = Siblings();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    if (parent_) {
        parent_->NoticeLayout(kNoticeChildren);
        if (followsParentSize_) --parent_->childrenFollowingSize_;
    }
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the tree would make every climb through parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: an object cannot become a child of itself or of its children");
        return;
    }
    // Position and scene are both found through the old parent, so they are read before parent_
    // changes.
    Vector3 world = Position();
    Scene* scene = GetScene();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
        parent->NoticeLayout(kNoticeAppended);
        if (followsParentSize_) ++parent->childrenFollowingSize_;
    } else {
        parent_ = nullptr;
        scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    HierarchyChanged();
    // Another parent: another size to stretch with, another layout to take part in.
    NoticeLayout(kNoticeRect | kNoticeMembership);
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
    // Without a parent or a scene there is no sibling list, and Siblings() would assert.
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
    // `to` is the final place, counted after the removal: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D. An index out of range goes to the nearest end.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    if (parent_) parent_->NoticeLayout(kNoticeChildren);
    HierarchyChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()) - 1);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows names down from this object, one level for each part between slashes. Inactive children
// count, destroyed ones do not. The first child of a matching name is taken without going back, so
// "A/B" fails if only a second A holds a B. An empty path gives null.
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

void GameObject::SetLocalScale(Vector3 s) {
    if (localScale_ == s) return;
    localScale_ = s;
    TransformChanged();
}

void GameObject::UpdateWorld() const {
    if (!parent_) {
        world_ = localPosition_;
        lossyScale_ = localScale_;
    } else {
        Vector3 origin = parent_->Position(), scale = parent_->LossyScale();
        world_ = origin + localPosition_.Scale(scale);
        lossyScale_ = localScale_.Scale(scale);
    }
    worldAt_ = transformVersion_;
}

Vector3 GameObject::Position() const {
    if (worldAt_ != transformVersion_) UpdateWorld();
    return world_;
}

void GameObject::SetPosition(Vector3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    Vector3 origin = parent_->Position();
    Vector3 scale = parent_->LossyScale();
    // Undoes Position: (16 - 10) / 2 gives the local 3 back. An axis with scale 0 has no answer
    // and is set to 0.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    SetLocalPosition({div(world.x - origin.x, scale.x), div(world.y - origin.y, scale.y),
                      div(world.z - origin.z, scale.z)});
}

Vector3 GameObject::LossyScale() const {
    if (worldAt_ != transformVersion_) UpdateWorld();
    return lossyScale_;
}

void GameObject::AddComponentPtr(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    // An object has a handful of components: room for one more at a time, not twice as many,
    // keeps each of a long list's rows from carrying empty slots.
    if (components_.size() == components_.capacity() && components_.size() < 8) {
        components_.reserve(components_.size() + 1);
    }
    components_.push_back(std::move(c));
    HierarchyGrew(raw);
    raw->Awake();
}

void GameObject::Visit(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    // An inactive object hides its whole subtree, active children included.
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
    // Marks the whole subtree at once, so Find and IsActiveAndEnabled pass over it for the rest of
    // the frame. Only the top object is queued, since it owns the others.
    object->MarkDestroyed();
    // It leaves its parent's layout now, though it is freed at the end of the frame.
    if (object->parent_) object->parent_->NoticeLayout(kNoticeChildren);
    SceneManager::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    TransformChanged();  // a rectangle that goes is no longer the size below it
    if (component->Owner()->IsDestroyed()) return;  // it goes with its object
    // Its rectangle or its layout may be the one going.
    component->Owner()->NoticeLayout(kNoticeRect | kNoticeMembership);
    SceneManager::QueueDestroy(component);
}

GameObject* GameObject::FindByName(std::string_view name) {
    return SceneManager::FindActive(name);
}

}  // namespace engine
