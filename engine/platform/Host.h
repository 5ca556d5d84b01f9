// The host runs the game's frames the way its platform wants them run: the desktop loops on the
// main thread, resting between frames as FramePacer says; the browser hands one frame at a time
// to the page's animation callback. Each program's main makes one and gives it the game (a
// HostClient); nothing else in the engine or the game loops over frames or sleeps.
#pragma once

#include <memory>

#include "engine/platform/FramePacer.h"

namespace engine::platform {

// What one frame tells the host.
struct FrameOutcome {
    // No more frames: the game quit, the script ended. `exitCode` is the program's result.
    bool done = false;
    int exitCode = 0;
    // Rest after this frame, as the display allows (a window on the real clock). Otherwise the
    // next frame follows at once: headless and scripted runs go as fast as the machine does.
    bool paced = false;
    FramePacer::Display display;
};

// The game's side of the host: one call a frame, and the platform's news of the program's life.
class HostClient {
public:
    virtual ~HostClient() = default;
    // One frame; `realSeconds` is the real time since the previous one (0 for the first).
    virtual FrameOutcome Frame(double realSeconds) = 0;
    // A client that can be woken by its own events (a hidden window's restore) rests here for
    // up to `seconds` and returns true; false lets the host rest by itself.
    virtual bool RestUntilEvent(double seconds) { return false; }
    // The platform is about to stop giving frames for a while (a hidden browser tab, a phone
    // app sent to the background): anything that must last is committed now.
    virtual void OnPause() {}
    virtual void OnResume() {}
    // The game's picture went out of sight (minimised, a hidden tab) or came back.
    virtual void OnHidden(bool hidden) {}
};

class Host {
public:
    virtual ~Host() = default;
    // Runs frames until the client is done and returns its exit code. The browser's host never
    // comes back here: the page goes on calling frames after main has handed them over, and
    // the exit code is reported to the page.
    virtual int Run(HostClient& client) = 0;
};

// The host of this platform.
std::unique_ptr<Host> MakeHost();

}  // namespace engine::platform
