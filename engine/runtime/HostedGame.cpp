#include "engine/runtime/HostedGame.h"

#include <chrono>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/ScriptDriver.h"

namespace engine {

platform::FrameOutcome HostedGame::Frame(double realSeconds) {
    platform::FrameOutcome out;
    if (script_) {
        if (!script_->Step()) {
            out.done = true;
            out.exitCode = script_->Result();
        }
        return out;
    }
    if (runner_.QuitRequested() || framesLeft_ == 0) {
        out.done = true;
        return out;
    }
    if (framesLeft_ > 0) --framesLeft_;
    // The first frame is on screen: what was kept off the way to it (the sound device) opens.
    if (!prepared_ && lastPainted_ > 0) {
        prepared_ = true;
        Audio::Backend().Prepare();
    }
    runner_.GetEngine().Frame(realSeconds);
    if (SdlRenderer* r = runner_.Renderer(); r && r->GetMode() == SdlRenderer::Mode::Window) {
        out.paced = true;
        const int64_t painted = r->FramesPainted();
        // Presented whole: the run ends here, without resting for a next frame.
        if (stopAtFirstPicture_ && painted > 0) {
            // The moment it showed, on the wall clock, for a timing that starts outside the
            // process and must not count the way out (bench/cold_start.sh).
            std::printf(
                "first frame at %lld ns\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count()));
            std::fflush(stdout);
            out.done = true;
            return out;
        }
        // Two frames that painted nothing make a still screen (one may be a pause in a motion).
        // A frame short of textures is not shown, but the next one has more to show.
        stillFrames_ = painted == lastPainted_ && !r->LastFrameShort() ? stillFrames_ + 1 : 0;
        lastPainted_ = painted;
        out.display = {r->Visible(), r->Vsync(), r->RefreshHz(), stillFrames_ >= 2};
    }
    return out;
}

void HostedGame::OnPause() {
    platform::Files::Commit(nullptr);
}

bool HostedGame::RestUntilEvent(double seconds) {
    SdlRenderer* r = runner_.Renderer();
    if (!r || r->GetMode() != SdlRenderer::Mode::Window) return false;
    r->WaitForEvents(seconds);
    return true;
}

}  // namespace engine
