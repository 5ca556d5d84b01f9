// Timed routines: exact waits on the fixed clock, frames, several side by side, nesting, and their
// end with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Runs coroutines on a component and records at which frame each step happens. The Timed component
// writes to an Events log owned by the fixture, and the tests start routines, step the engine by
// whole frames and look up frame numbers with FrameOf. As the clock moves 1/60 s a frame, a wait
// in seconds turns into an exact number of frames that can be compared without tolerance.
struct Events {
    std::vector<std::pair<std::string, int64_t>> log;  // what happened, at which frame
    void Add(std::string what) { log.emplace_back(std::move(what), Time::FrameCount()); }
};

class Timed : public Component {
public:
    // Set by the scene's builder right after the component is added. It has to be set before a
    // routine starts or the object is destroyed, as both write through it.
    Events* events = nullptr;

    // The tag is taken by value because the routine outlives the call: a reference to the caller's
    // temporary would dangle after the first wait.
    Routine Wait(std::string tag, float seconds) {
        events->Add(tag + " begin");
        co_await WaitForSeconds{seconds};
        events->Add(tag + " end");
    }
    Routine Frames(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            // Waits before it records, so nothing is logged in the frame that starts the routine:
            // started at frame 1 with n = 3, it logs at 2, 3 and 4.
            co_await NextFrame{};
            events->Add(tag);
        }
    }
    Routine Outer() {
        events->Add("outer begin");
        co_await Wait("inner", 0.5f);
        events->Add("outer end");
    }
    Routine Immediate() {
        events->Add("immediate");
        co_return;
    }
    void OnDestroy() override { events->Add("destroyed"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.Scenes().Register(0, "timers", [&](Scene& s) {
            timed_ = s.CreateRoot("timer")->AddComponent<Timed>();
            timed_->events = &events_;
        });
        engine_.Scenes().LoadNow(0);
    }
    int64_t FrameOf(const std::string& what) const {
        for (auto& [w, f] : events_.log) {
            if (w == what) return f;
        }
        // Frame counts start at 0, so -1 can stand for "never happened".
        return -1;
    }
    Events events_;  // outlives the engine, whose teardown still reports OnDestroy
    Engine engine_;
    Timed* timed_ = nullptr;
};

TEST_F(RoutineTest, WaitsAreExactOnTheFixedClockAndRunSideBySide) {
    engine_.Frame();  // frame 1: the clock reads 1/60
    timed_->StartRoutine(timed_->Wait("slow", 1.5f));
    timed_->StartRoutine(timed_->Wait("fast", 0.3f));
    timed_->StartRoutine(timed_->Frames("tick", 3));
    EXPECT_EQ(timed_->RunningRoutines(), 3);
    EXPECT_EQ(FrameOf("slow begin"), 1) << "a routine runs at once up to its first wait";

    engine_.RunFrames(100);
    EXPECT_EQ(FrameOf("fast end"), 1 + 18);  // 0.3 s = 18 frames
    EXPECT_EQ(FrameOf("slow end"), 1 + 90);  // 1.5 s = 90 frames
    std::vector<int64_t> ticks;
    for (auto& [w, f] : events_.log) {
        if (w == "tick") ticks.push_back(f);
    }
    EXPECT_EQ(ticks, (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(timed_->RunningRoutines(), 0);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndFirst) {
    engine_.Frame();
    timed_->StartRoutine(timed_->Outer());
    EXPECT_EQ(FrameOf("inner begin"), 1);
    engine_.RunFrames(40);
    // 0.5 s is 30 frames, so a start at frame 1 ends at 31, and the outer routine goes on in that
    // same frame.
    EXPECT_EQ(FrameOf("inner end"), 31);
    EXPECT_EQ(FrameOf("outer end"), 31);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsIsOverAtOnce) {
    timed_->StartRoutine(timed_->Immediate());
    // No frame has run yet, so the count is still 0.
    EXPECT_EQ(FrameOf("immediate"), 0);
    EXPECT_EQ(timed_->RunningRoutines(), 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectAndPauseWhileItIsInactive) {
    engine_.Frame();
    // Far more steps than the test has frames, so the ticks can stop only because of the object.
    timed_->StartRoutine(timed_->Frames("tick", 1000));
    engine_.RunFrames(2);
    timed_->Owner()->SetActive(false);
    engine_.RunFrames(5);
    timed_->Owner()->SetActive(true);
    engine_.RunFrames(1);
    int ticks = 0;
    for (auto& [w, f] : events_.log) ticks += w == "tick";
    // Two ticks before the pause and one after it; the five inactive frames add none and are not
    // made up for later.
    EXPECT_EQ(ticks, 3);

    GameObject::Destroy(timed_->Owner());
    engine_.RunFrames(3);
    int after = 0;
    for (auto& [w, f] : events_.log) after += w == "tick";
    EXPECT_EQ(after, 3) << "a destroyed object gets no more calls, even in its last frame";
    EXPECT_EQ(events_.log.back().first, "destroyed");
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    engine_.Frame();
    int a = timed_->StartRoutine(timed_->Wait("a", 0.1f));
    timed_->StartRoutine(timed_->Wait("b", 0.1f));
    timed_->StopRoutine(a);
    // 0.1 s is 6 frames, so ten are enough for b to finish, and for a too had it not been stopped.
    engine_.RunFrames(10);
    EXPECT_EQ(FrameOf("a end"), -1);
    EXPECT_NE(FrameOf("b end"), -1);
}

}  // namespace
