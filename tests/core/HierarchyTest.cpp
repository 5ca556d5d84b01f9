// Scene objects: active flags, sibling order, positions and component look-ups in hierarchy order.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Builds small object trees and checks what the hierarchy answers about them: activity, sibling
// order, positions, paths and components. The component types here carry no behaviour; Tag's
// number tells which one a look-up found, and LoudTag adds a derived type with a second base. Most
// tests ask, change the tree and ask again, so an answer has to follow the tree as it is now.
struct Tag : Component {
    explicit Tag(int v) : value(v) {}
    int value;
};
struct Other : Component {};
// A kind of Tag, and something components may be besides components.
struct Talker {
    virtual ~Talker() = default;
};
// The Talker part lies at another address than the Tag part, so a look-up by Talker has to convert
// the pointer and cannot just relabel it.
struct LoudTag : Tag, Talker {
    LoudTag() : Tag(9) {}
};

class HierarchyTest : public ::testing::Test {
protected:
    // Declared before the scene, so the engine is built first and is still there when the scene
    // and its objects are destroyed.
    Engine engine_;
    Scene scene_{5};
};

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryParent) {
    GameObject* root = scene_.CreateRoot("root");
    GameObject* mid = root->AddChild("mid");
    GameObject* leaf = mid->AddChild("leaf");
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Only mid's own flag changes. The leaf keeps its own flag set but counts as inactive because
    // one object above it is off.
    mid->SetActive(false);
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(HierarchyTest, SiblingIndexReadsAndMoves) {
    GameObject* root = scene_.CreateRoot("root");
    GameObject* a = root->AddChild("a");
    GameObject* b = root->AddChild("b");
    GameObject* c = root->AddChild("c");
    EXPECT_EQ(c->SiblingIndex(), 2);
    // The others keep their order and move up by one: a, b, c becomes c, a, b.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->Children(), (std::vector<GameObject*>{c, a, b}));
    a->SetAsLastSibling();
    EXPECT_EQ(root->Children(), (std::vector<GameObject*>{c, b, a}));
    b->SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(root->Children(), (std::vector<GameObject*>{c, a, b}));
}

TEST_F(HierarchyTest, WorldPositionAppliesParentOffsetsAndScales) {
    GameObject* root = scene_.CreateRoot("root");
    root->SetLocalPosition({100, 50, 0});
    root->SetLocalScale({2, 2, 1});
    GameObject* child = root->AddChild("child");
    child->SetLocalPosition({10, -5, 0});
    // The local position is scaled by the parent and then shifted: 100 + 2 * 10 = 120 and 50 + 2 *
    // -5 = 40.
    EXPECT_EQ(child->Position(), Vector3(120, 40, 0));
    // Setting a world position stores the local one that gives it, by undoing the parent's offset
    // and then its scale: (5000 - 100) / 2 = 2450, (5000 - 50) / 2 = 2475, and z stays 5000 with
    // offset 0 and scale 1.
    child->SetPosition({5000, 5000, 5000});
    EXPECT_EQ(child->Position(), Vector3(5000, 5000, 5000));
    EXPECT_EQ(child->LocalPosition(), Vector3(2450, 2475, 5000));
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPositionWhenAsked) {
    GameObject* a = scene_.CreateRoot("a");
    GameObject* b = scene_.CreateRoot("b");
    b->SetLocalPosition({30, 30, 0});
    GameObject* x = a->AddChild("x");
    x->SetLocalPosition({10, 0, 0});
    // With true the world position wins over the local one: under b at (30, 30, 0), x has to end
    // up with an offset of (-20, -30, 0) to stay at (10, 0, 0).
    x->SetParent(b, true);
    EXPECT_EQ(x->Parent(), b);
    EXPECT_EQ(x->Position(), Vector3(10, 0, 0));
    EXPECT_EQ(a->ChildCount(), 0u);
    // A null parent makes x a root of the scene, the third beside a and b.
    x->SetParent(nullptr);
    EXPECT_EQ(scene_.RootCount(), 3u);
    x->SetParent(x);  // refused, logged
    EXPECT_EQ(x->Parent(), nullptr);
}

TEST_F(HierarchyTest, ComponentLookUpsGoDepthFirstInSiblingOrder) {
    GameObject* root = scene_.CreateRoot("root");
    GameObject* first = root->AddChild("first");
    GameObject* deep = first->AddChild("deep");
    GameObject* second = root->AddChild("second");
    deep->AddComponent<Tag>(1);
    second->AddComponent<Tag>(2);
    root->AddComponent<Other>();

    EXPECT_EQ(root->GetComponent<Tag>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->value, 1);
    // Switching first off also hides deep, whose own flag is still set, so the search goes on to
    // second. Passing true takes inactive objects in again.
    first->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->value, 2);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true)->value, 1);
    auto all = root->GetComponentsInChildren<Tag>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>().size(), 1u);
    // The search upward passes first, which is inactive here, and still reaches root.
    EXPECT_EQ(deep->GetComponentInParent<Other>(), root->GetComponent<Other>());
    // Sibling order decides, not the order of creation: second now comes before first, so its Tag
    // is met first although deep can be found again.
    second->SetSiblingIndex(0);
    first->SetActive(true);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->value, 2);
}

TEST_F(HierarchyTest, FindByPathAndScenePath) {
    GameObject* root = scene_.CreateRoot("Canvas");
    GameObject* panel = root->AddChild("Panel");
    GameObject* title = panel->AddChild("Title");
    panel->SetActive(false);
    EXPECT_EQ(root->Find("Panel/Title"), title) << "Find sees inactive children";
    EXPECT_EQ(scene_.FindPath("Canvas/Panel/Title"), title);
    EXPECT_EQ(scene_.FindActive("Title"), nullptr) << "name look-up takes active objects only";
    EXPECT_EQ(root->Find("Panel/Nothing"), nullptr);
}

// Look-ups by kind: the exact type, a base class, an unrelated type and a non-component interface,
// asked again and again in any order (the answers are remembered per pair of types).
TEST_F(HierarchyTest, ComponentsAreFoundByTheirTypeAndByEveryKindTheyAre) {
    GameObject* o = scene_.CreateRoot("o");
    Other* other = o->AddComponent<Other>();
    LoudTag* loud = o->AddComponent<LoudTag>();
    GameObject* plain = scene_.CreateRoot("plain");
    Tag* tag = plain->AddComponent<Tag>(1);
    // The second round repeats each question after the others have been asked, so both a found
    // component and a null answer must hold when asked again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o->GetComponent<Other>(), other);
        EXPECT_EQ(o->GetComponent<LoudTag>(), loud);
        EXPECT_EQ(o->GetComponent<Tag>(), loud) << "a base class finds the derived component";
        EXPECT_EQ(o->GetComponent<Tag>()->value, 9);
        EXPECT_EQ(o->GetComponent<Talker>(), static_cast<Talker*>(loud));
        // Every component is a Component, so the order of adding decides, and other was added
        // before loud.
        EXPECT_EQ(o->GetComponent<Component>(), other) << "the first of any kind";
        EXPECT_EQ(plain->GetComponent<Tag>(), tag);
        EXPECT_EQ(plain->GetComponent<LoudTag>(), nullptr) << "a base is not its derived type";
        EXPECT_EQ(plain->GetComponent<Talker>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Other>(), nullptr);
        // The cast to Component hides the static type, so the answer has to come from the object's
        // type at run time.
        EXPECT_EQ(ComponentCast<Tag>(static_cast<Component*>(loud)), loud);
        EXPECT_EQ(ComponentCast<Other>(static_cast<Component*>(tag)), nullptr);
    }
}

}  // namespace
