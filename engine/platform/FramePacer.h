// How long the windowed game loop rests after a frame so that it does not keep a core busy: a cap
// of 60 frames a second when presenting does not wait for the display, only a guard when it does
// (vsync), a slower tick while nothing on screen moves, and a slow tick while the window is
// minimised or hidden, in which nothing is drawn but the clock and timed routines go on. The
// desktop host asks it after every frame.
#pragma once

namespace engine::platform {

class FramePacer {
public:
    static constexpr double kCapSeconds = 1.0 / 60.0;
    // Below the clock's longest step (0.1 s), so a hidden window loses no game time.
    static constexpr double kHiddenTickSeconds = 1.0 / 20.0;
    // A screen on which nothing has moved rests this long, waiting for events: input wakes it at
    // once, and whatever starts to move next shows at most a tick late. An idle game then makes
    // half the frames.
    static constexpr double kStillTickSeconds = 1.0 / 30.0;

    struct Display {
        bool visible = true;
        bool vsync = false;    // presenting waits for the display's refresh
        double refreshHz = 0;  // 0: not known
        bool still = false;    // the last frames changed nothing on screen
    };

    // Seconds to rest, `frameSeconds` after the frame began. A hidden window and a still screen
    // rest waiting for events, so a restore or a click wakes them at once.
    static double RestAfter(double frameSeconds, const Display& display);
};

}  // namespace engine::platform
