// The frame loop's promises to components: call order, deferred destroy, scene loads, look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Runs whole engine frames and compares the exact list of component calls they cause. Recorder
// components append to this one shared list, so the order across objects shows as well as the
// calls themselves. Tests load a scene, clear the list, make a change, run a frame and compare.
// The list lives outside the fixture, so components torn down with the engine can still write to
// it, and SetUp empties it for the next test.
std::vector<std::string> calls;

// Each hook adds the tag and its own name, such as "a.Start", so a single comparison checks both
// who was called and when.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

// Adds a component while the frame loop is in the middle of calling Start, the moment when a
// newcomer could wrongly be picked up in the same pass.
class Spawner : public Component {
public:
    void Start() override { Owner()->AddChild("spawned")->AddComponent<Recorder>("spawned"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // Quiet mode still keeps messages for Log::Contains, which the unknown scene test relies
        // on.
        Log::SetQuiet(true);
        // The function builds the scene when it is loaded, not here, so registering causes no
        // calls.
        engine_.Scenes().Register(0, "first", [](Scene& s) {
            s.CreateRoot("a")->AddComponent<Recorder>("a");
            s.CreateRoot("b")->AddComponent<Recorder>("b");
        });
        engine_.Scenes().Register(1, "second",
                                  [](Scene& s) { s.CreateRoot("c")->AddComponent<Recorder>("c"); });
    }
    Engine engine_;
};

TEST_F(LifecycleTest, AwakeOnAddStartBeforeFirstUpdateUpdateInSceneOrder) {
    engine_.Scenes().LoadNow(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    calls.clear();
    engine_.Frame();
    // All Starts come before the first Update, so an Update can count on the other components of
    // its scene having started.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    calls.clear();
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
    engine_.Scenes().LoadNow(0);
    GameObject* b = engine_.Scenes().ActiveScene()->FindPath("b");
    // Switched off before the first frame, b has had its Awake but not its Start. The Start stays
    // owed and comes in the first frame after it is switched on, ahead of a's Update.
    b->SetActive(false);
    engine_.Frame();
    calls.clear();
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update"}));
    b->SetActive(true);
    calls.clear();
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringStartStartsNextFrame) {
    engine_.Scenes().Register(2, "spawn",
                              [](Scene& s) { s.CreateRoot("root")->AddComponent<Spawner>(); });
    engine_.Scenes().LoadNow(2);
    engine_.Frame();
    // Awake runs at once inside AddComponent, but the newcomer gets neither Start nor Update in
    // the frame that created it.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Awake"}));
    calls.clear();
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Start", "spawned.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    engine_.Scenes().LoadNow(0);
    engine_.Frame();
    Scene* scene = engine_.Scenes().ActiveScene();
    GameObject* a = scene->FindPath("a");
    // The child is added after the last frame and so never starts, yet it still gets its
    // OnDestroy, after its parent's.
    a->AddChild("child")->AddComponent<Recorder>("child");
    calls.clear();
    // Only marks the object. The pointer stays usable until the frame ends, which the checks below
    // need; after Frame it must not be touched.
    GameObject::Destroy(a);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(scene->RootCount(), 2u) << "still there until the frame ends";
    EXPECT_EQ(GameObject::FindByName("a"), nullptr) << "but no longer found";
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "a.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(scene->RootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    engine_.Scenes().LoadNow(0);
    GameObject* a = engine_.Scenes().ActiveScene()->FindPath("a");
    // The component is hidden from look-ups and loses its Start and Update straight away, while
    // its OnDestroy waits for the end of the frame. That is why the list can be cleared after this
    // call and still receive "a.OnDestroy".
    GameObject::Destroy(a->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    calls.clear();
    engine_.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "b.Update", "a.OnDestroy"}));
    EXPECT_EQ(a->Components().size(), 0u);
}

TEST_F(LifecycleTest, SceneLoadTakesEffectAfterTheFrameAndKeepsKeptObjects) {
    engine_.Scenes().LoadNow(0);
    GameObject* kept = engine_.Scenes().ActiveScene()->CreateRoot("kept");
    kept->AddComponent<Recorder>("kept");
    // Kept objects are called before the scene's own, so kept updates ahead of a and b although it
    // was created after them.
    SceneManager::DontDestroyOnLoad(kept);
    engine_.Frame();
    calls.clear();

    // Only asks for the load: the index stays 0 until the next frame has run.
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    engine_.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // The old scene gets its full frame first, then its roots go in reverse order, b before a, and
    // only then is the new scene built. The kept object gets no OnDestroy, and c has to wait a
    // frame for its Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.Update", "a.Update", "b.Update", "b.OnDestroy",
                                               "a.OnDestroy", "c.Awake"}));
    EXPECT_EQ(GameObject::FindByName("kept"), kept);
    EXPECT_EQ(GameObject::FindByName("a"), nullptr);
    EXPECT_NE(GameObject::FindByName("c"), nullptr);
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneIsLoggedAndIgnored) {
    engine_.Scenes().LoadNow(0);
    // Emptied so that only a message from this load can satisfy the check below.
    Log::Clear();
    SceneManager::LoadScene(7);
    engine_.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_TRUE(Log::Contains("no scene with build index 7"));
}

// The frame loop remembers which components it has to call until the hierarchy changes: every
// kind of change made between frames or by a component is met on the next frame.
TEST_F(LifecycleTest, TheFrameLoopMeetsEveryChangeMadeAfterItLastLooked) {
    GameObject *a = nullptr, *b = nullptr, *box = nullptr;
    engine_.Scenes().Register(2, "changes", [&](Scene& s) {
        a = s.CreateRoot("a");
        a->AddComponent<Recorder>("a");
        b = s.CreateRoot("b");
        b->AddComponent<Recorder>("b");
        box = s.CreateRoot("box");
    });
    engine_.Scenes().LoadNow(2);
    engine_.Frame();
    // A second frame without changes, so the Starts are over and the loop has had a chance to
    // reuse what it remembers before the first case.
    engine_.Frame();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> next;  // the calls of the frame after the change
    };
    GameObject* added = nullptr;
    // The cases build on one another and must stay in this order: each starts from the tree the
    // one before left behind. From the fifth on, for instance, a is inactive, so its Update is
    // missing from there to the end.
    const Case cases[] = {
        {"component added",
         [&] { box->AddComponent<Recorder>("box"); },
         {"box.Awake", "box.Start", "a.Update", "b.Update", "box.Update"}},
        {"object added",
         [&] {
             added = box->AddChild("child");
             added->AddComponent<Recorder>("c");
         },
         {"c.Awake", "c.Start", "a.Update", "b.Update", "box.Update", "c.Update"}},
        {"deactivated", [&] { box->SetActive(false); }, {"a.Update", "b.Update"}},
        {"reactivated",
         [&] { box->SetActive(true); },
         {"a.Update", "b.Update", "box.Update", "c.Update"}},
        {"moved under an inactive parent",
         [&] {
             // Takes away two calls at once: a's own and that of the child, which was active under
             // box until it moved here.
             a->SetActive(false);
             added->SetParent(a);
         },
         {"b.Update", "box.Update"}},
        {"reordered", [&] { box->SetSiblingIndex(0); }, {"box.Update", "b.Update"}},
        {"disabled", [&] { box->GetComponent<Recorder>()->SetEnabled(false); }, {"b.Update"}},
        {"destroyed",
         [&] {
             // Enabled again in the same step, so box's Update returns just as b's stops. Being
             // destroyed before the frame, b gets only its OnDestroy at the end.
             box->GetComponent<Recorder>()->SetEnabled(true);
             GameObject::Destroy(b);
         },
         {"box.Update", "b.OnDestroy"}},
    };
    for (const Case& c : cases) {
        // Cleared before the change, not after it, so that an Awake caused by the change itself is
        // part of the comparison.
        calls.clear();
        c.change();
        engine_.Frame();
        EXPECT_EQ(calls, c.next) << c.what;
    }
}

// What is added anywhere (not only at the end) is called in its place in the hierarchy from the
// next frame on, kept objects first, without the frame loop having to look at every object again.
TEST_F(LifecycleTest, ComponentsAddedAnywhereUpdateInHierarchyOrder) {
    GameObject *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr,
               *kept = nullptr;
    engine_.Scenes().Register(2, "growing", [&](Scene& s) {
        kept = s.CreateRoot("kept");
        SceneManager::DontDestroyOnLoad(kept);
        a = s.CreateRoot("a");
        a->AddComponent<Recorder>("a");
        a1 = a->AddChild("a1");
        a1->AddComponent<Recorder>("a1");
        a2 = a->AddChild("a2");
        b = s.CreateRoot("b");
        b->AddComponent<Recorder>("b");
        c = s.CreateRoot("c");
    });
    engine_.Scenes().LoadNow(2);
    // One frame first, so that the cases add to a list the loop has already made.
    engine_.Frame();
    struct Case {
        const char* what;
        std::function<void()> grow;
        std::vector<std::string> updates;  // the Updates of the frame after it
    };
    // Each case adds to the tree of the ones before, so the expected lists only grow.
    const Case cases[] = {
        {"on an object between two listed ones",
         [&] { a2->AddComponent<Recorder>("a2"); },
         {"a", "a1", "a2", "b"}},
        {"below an earlier object",
         [&] { a1->AddChild("x")->AddComponent<Recorder>("x"); },
         {"a", "a1", "x", "a2", "b"}},
        {"a second one on the first object",
         [&] { a->AddComponent<Recorder>("a+"); },
         {"a", "a+", "a1", "x", "a2", "b"}},
        {"deep below a root with nothing listed",
         [&] { c->AddChild("y")->AddChild("z")->AddComponent<Recorder>("z"); },
         {"a", "a+", "a1", "x", "a2", "b", "z"}},
        {"on a kept object",
         [&] { kept->AddComponent<Recorder>("k"); },
         {"k", "a", "a+", "a1", "x", "a2", "b", "z"}},
        {"several in one frame, the later ones first",
         [&] {
             // Added in the reverse of their place in the hierarchy, so putting newcomers in by
             // order of arrival would fail. The result has c before z, since an object's own
             // components come before those of its children.
             c->AddComponent<Recorder>("c");
             b->AddChild("w")->AddComponent<Recorder>("w");
             a2->AddChild("v")->AddComponent<Recorder>("v");
         },
         {"k", "a", "a+", "a1", "x", "a2", "v", "b", "w", "c", "z"}},
    };
    for (const Case& k : cases) {
        k.grow();
        calls.clear();
        engine_.Frame();
        std::vector<std::string> updates;
        for (const std::string& call : calls) {
            // Keeps only the Updates and cuts the 7 characters of ".Update", so "a+.Update"
            // becomes "a+". Awake and Start calls of newcomers drop out.
            if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.size() - 7));
        }
        EXPECT_EQ(updates, k.updates) << k.what;
    }
}

// A routine started by a component with no Start or Update of its own (a button's handler)
// resumes on time.
TEST_F(LifecycleTest, ARoutineOfAComponentWithoutUpdateRuns) {
    struct Quiet : Component {
        Routine Later() {
            co_await WaitForSeconds{0.5f};
            calls.push_back("later");
        }
    };
    Quiet* quiet = nullptr;
    engine_.Scenes().Register(3, "quiet",
                              [&](Scene& s) { quiet = s.CreateRoot("q")->AddComponent<Quiet>(); });
    engine_.Scenes().LoadNow(3);
    engine_.Frame();
    engine_.Frame();
    calls.clear();
    quiet->StartRoutine(quiet->Later());
    // 0.45 s is short of the 0.5 s wait, and the 0.1 s after it brings the total to 0.55 s, so the
    // routine must resume within the second step.
    engine_.AdvanceSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    engine_.AdvanceSeconds(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

}  // namespace
