// The frame loop. One Engine runs the game, a scripted headless run or a test; it owns the scene
// manager and the clock, and hands each frame to the systems plugged into it (input, animation,
// drawing).
//
// One frame:
//  1. Input: each system's Input() — pointer presses and releases go to the top-most active,
//     interactable button under the pointer (a tap is a press and release on the same button);
//     keys are marked "went down this frame".
//  2. Components: every component of an active object that has not started gets Start before its
//     first Update; then Update on every active component, in scene order. (Awake ran when the
//     component was added.)
//  3. Timed routines resume whose wait is over (WaitForSeconds, NextFrame).
//  4. Each system's Animate(): named animations advance and fire their events.
//  5. End of frame: queued destroys happen; a requested scene load happens (everything not kept
//     across loads is destroyed, and the new scene is built).
//  6. Each system's Draw(), when a renderer is attached.
//
// The clock is real time in a window and a fixed step of 1/60 s in headless and scripted runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class Engine;

// Something the frame loop calls at its fixed points. Systems are owned by whoever plugs them in
// and must outlive their use by the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Input(Engine&) {}
    virtual void Animate(Engine&) {}
    virtual void Draw(Engine&) {}
};

class Engine {
public:
    struct Options {
        bool fixedStep = true;
        double step = 1.0 / 60.0;
        std::optional<uint64_t> seed;  // the random generator's seed; random when unset
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    SceneManager& Scenes() { return scenes_; }
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One frame; `realSeconds` is the time since the last frame on the real clock (ignored in
    // fixed-step mode).
    void Frame(double realSeconds = 0);
    void RunFrames(int frames);
    // Fixed-step frames until the clock has moved on by `seconds`.
    void AdvanceSeconds(double seconds);

    bool QuitRequested() const;

private:
    Options options_;
    SceneManager scenes_;
    std::vector<EngineSystem*> systems_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
