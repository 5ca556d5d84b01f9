// The game as a platform host runs it: one host frame is one frame of the engine, or one step of
// an automation script. It tells the host when to rest (a window on the real clock) and when the
// run is over, with the program's exit code. Each program's main makes one and hands it to the
// host.
#pragma once

#include <cstdint>

#include "engine/platform/Host.h"

namespace engine {

class GameRunner;
class ScriptDriver;

class HostedGame : public platform::HostClient {
public:
    // Frames until the game quits (or the window closes); with `script`, until the script is
    // over, its result the exit code; with `frameLimit` >= 0, that many frames at most.
    explicit HostedGame(GameRunner& runner, ScriptDriver* script = nullptr, int frameLimit = -1)
        : runner_(runner), script_(script), framesLeft_(frameLimit) {}

    // Ends the run once the window has shown its first whole screen (start-up timings).
    void StopAtFirstPicture() { stopAtFirstPicture_ = true; }

    platform::FrameOutcome Frame(double realSeconds) override;
    bool RestUntilEvent(double seconds) override;
    // The platform may stop the frames for a long while (or for good): the files written so far
    // are committed.
    void OnPause() override;

private:
    GameRunner& runner_;
    ScriptDriver* script_;
    int framesLeft_;
    // Frames in a row that painted nothing, and the renderer's count of painted frames.
    int stillFrames_ = 0;
    int64_t lastPainted_ = -1;
    bool stopAtFirstPicture_ = false;
    bool prepared_ = false;  // the audio backend was told the first frame is on screen
};

}  // namespace engine
