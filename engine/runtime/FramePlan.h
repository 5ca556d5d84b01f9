// A piece of automated input spread over frames: what to feed before and after each of its
// frames. The automation driver makes plans; GameRunner plays one through at once (tests), the
// script driver one frame per host step.
#pragma once

#include <functional>

namespace engine {

struct FramePlan {
    int frames = 1;
    // Called with the frame's number (0 to frames - 1) before and after that frame runs.
    std::function<void(int)> before;
    std::function<void(int)> after;

    void Before(int frame) const {
        if (before) before(frame);
    }
    void After(int frame) const {
        if (after) after(frame);
    }
};

}  // namespace engine
