#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A little slack so that 1.5 s after a frame counted in 1/60 s steps is met on the 90th frame.
constexpr double kEpsilon = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a timed routine failed: ") + e.what());
    } catch (...) {
        Log::Error("a timed routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::Now() + double(w.seconds);
    yieldedFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    yieldedFrame = Time::FrameCount();
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
    // The awaited routine starts at once, as it would have been called directly.
    if (Routine::AdvanceHandle(child)) return false;  // over without waiting: the parent goes on
    parent.promise().wait = Wait::Child;
    parent.promise().child = std::exchange(child, {});
    return true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Advance() {
    return !handle_ || AdvanceHandle(handle_);
}

bool Routine::AdvanceHandle(Handle h) {
    if (h.done()) return true;
    promise_type& p = h.promise();
    switch (p.wait) {
        case promise_type::Wait::None:
            break;
        case promise_type::Wait::Frame:
            if (Time::FrameCount() <= p.yieldedFrame) return false;
            break;
        case promise_type::Wait::Seconds:
            if (Time::FrameCount() <= p.yieldedFrame) return false;
            if (Time::Now() + kEpsilon < p.resumeAt) return false;
            break;
        case promise_type::Wait::Child:
            if (!AdvanceHandle(p.child)) return false;
            p.child.destroy();
            p.child = {};
            break;
    }
    p.wait = promise_type::Wait::None;
    h.resume();
    return h.done();
}

}  // namespace engine
