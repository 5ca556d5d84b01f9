/*
 * Drives the game one frame at a time: a frame advances the clock, then alternates the systems'
 * hooks with the scene manager's steps. Construction also resets the shared clock and quit flag
 * and makes the engine the current one.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) : options_(options) {
    // Remembers the engine it displaces, so the destructor can make that one current again.
    previous_ = g_engine;
    g_engine = this;
    Time::Reset(options.fixedStep, options.step);
    if (options.seed) Random::InitState(*options.seed);
    Application::ResetQuit();
}

Engine::~Engine() {
    if (g_engine == this) g_engine = previous_;
}

Engine* Engine::Current() {
    return g_engine;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::Frame(double realSeconds) {
    Time::BeginFrame(realSeconds);
    // Hooks must not add or remove systems, as that would invalidate this loop's iterator.
    for (EngineSystem* s : systems_) s->Input(*this);
    scenes_.StartAndUpdate();
    scenes_.AdvanceRoutines();
    for (EngineSystem* s : systems_) s->Animate(*this);
    scenes_.EndOfFrame();
    for (EngineSystem* s : systems_) s->Draw(*this);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !QuitRequested(); ++i) Frame();
}

void Engine::AdvanceSeconds(double seconds) {
    // Rounds to whole frames: at a 1/60 step, 0.01 s is 0.6 and runs one frame.
    int frames = int(std::llround(seconds / Time::Step()));
    RunFrames(frames);
}

bool Engine::QuitRequested() const {
    return Application::IsQuitRequested();
}

}  // namespace engine
