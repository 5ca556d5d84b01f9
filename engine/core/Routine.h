// Timed routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//     engine::Routine HideYet() {
//         co_await engine::WaitForSeconds{1.3f};
//         ...
//     }
//     StartRoutine(HideYet());
//
// A routine runs at once up to its first co_await, then resumes between frames, after every
// component's Update, once its wait is over. It may await another routine, which then runs to its
// end first. It belongs to the component that started it and ends with that component's object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// Resume on the first frame at which the clock has moved on by at least `seconds`.
struct WaitForSeconds {
    float seconds;
};
// Resume on the next frame.
struct NextFrame {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        enum class Wait { None, Seconds, Frame, Child };
        Wait wait = Wait::None;
        double resumeAt = 0;
        int64_t yieldedFrame = 0;
        Handle child;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        struct ChildAwaiter {
            Handle child;  // owned until handed to the parent
            ChildAwaiter(Handle h) : child(h) {}
            ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its first wait (the first call) or on to its next one once the wait
    // is over. Returns true when the routine has finished.
    bool Advance();

private:
    friend struct promise_type;
    explicit Routine(Handle h) : handle_(h) {}
    static bool AdvanceHandle(Handle h);
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter(std::exchange(child.handle_, {}));
}

}  // namespace engine
