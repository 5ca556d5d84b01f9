// How long the windowed game loop rests after a frame so that it does not keep a core busy: a cap
// of 60 frames a second when presenting does not wait for the display, only a guard when it does
// (vsync), and a slow tick while the window is minimised or hidden, in which nothing is drawn but
// the clock and timed routines go on. The desktop host asks it after every frame.
#pragma once

namespace engine::platform {

class FramePacer {
public:
    static constexpr double kCapSeconds = 1.0 / 60.0;
    // Below the clock's longest step (0.1 s), so a hidden window loses no game time.
    static constexpr double kHiddenTickSeconds = 1.0 / 20.0;

    struct Display {
        bool visible = true;
        bool vsync = false;    // presenting waits for the display's refresh
        double refreshHz = 0;  // 0: not known
    };

    // Seconds to rest, `frameSeconds` after the frame began. A hidden window rests waiting for
    // events, so a restore or a click wakes it at once.
    static double RestAfter(double frameSeconds, const Display& display);
};

}  // namespace engine::platform
