// The game clock. The frame loop owns it: real time in a window, a fixed step of 1/60 s in headless
// and scripted runs, so that "1.5 s later" is exact and repeatable. Components read it through the
// static accessors.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Seconds since the clock started, as of the current frame.
    static double Now();
    // Seconds the current frame advanced the clock by.
    static float DeltaTime();
    // Frames begun since the clock started; the first frame is 1.
    static int64_t FrameCount();

    // Frame-loop side. In fixed-step mode the time is frames * step, computed afresh each frame,
    // so it never drifts.
    static void Reset(bool fixedStep, double step = kFixedStep);
    static bool IsFixedStep();
    static double Step();
    // Begins a frame: advances by one fixed step, or by `realSeconds` (clamped to 0.1 s, so a
    // stall does not make animations jump) on the real clock.
    static void BeginFrame(double realSeconds = 0);
};

}  // namespace engine
