// Waits in real time for something a thread or another process does, up to a deadline long
// enough for a sanitizer build on a small, busy machine; a test asserts on the result, so a fault
// still fails it, only later.
#pragma once

#include <chrono>
#include <thread>

inline constexpr std::chrono::seconds kWaitDeadline{120};

// True as soon as `done()` is; `between()` runs before each new look (a frame, say), with a short
// pause after it.
template <class Done, class Between>
bool WaitUntil(Done done, Between between,
               std::chrono::milliseconds pause = std::chrono::milliseconds(10),
               std::chrono::steady_clock::duration deadline = kWaitDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return done();
        between();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

template <class Done>
bool WaitUntil(Done done) {
    return WaitUntil(done, [] {});
}
