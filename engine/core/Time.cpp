/*
 * Keeps one shared clock, which Reset replaces and BeginFrame moves on, while the accessors only
 * read it, so their values hold still within a frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    bool fixed = true;
    double step = Time::kFixedStep;
    double now = 0;
    float delta = 0;
    int64_t frames = 0;
};
Clock& C() {
    static Clock clock;
    return clock;
}
}  // namespace

double Time::Now() {
    return C().now;
}
float Time::DeltaTime() {
    return C().delta;
}
int64_t Time::FrameCount() {
    return C().frames;
}
bool Time::IsFixedStep() {
    return C().fixed;
}
double Time::Step() {
    return C().step;
}

void Time::Reset(bool fixedStep, double step) {
    C() = Clock{fixedStep, step, 0, 0, 0};
}

void Time::BeginFrame(double realSeconds) {
    Clock& c = C();
    ++c.frames;
    if (c.fixed) {
        double before = c.now;
        c.now = double(c.frames) * c.step;
        // Taken from the two times, so the delta matches what Now() really moved by.
        c.delta = float(c.now - before);
    } else {
        // Negative input counts as 0, so time does not run backwards.
        double d = std::clamp(realSeconds, 0.0, 0.1);
        c.now += d;
        c.delta = float(d);
    }
}

}  // namespace engine
