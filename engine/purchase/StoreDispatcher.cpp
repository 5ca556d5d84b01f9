/*
 * Wraps each callback in a coroutine that waits and then calls it, and fires one handler on
 * destruction.
 */
#include "engine/purchase/StoreDispatcher.h"

namespace engine {

void StoreDispatcher::OnDestroy() {
    // Moved to a local first, so the handler may reassign onGone while it runs.
    if (auto gone = std::move(onGone)) gone();
}

void StoreDispatcher::After(double seconds, std::function<void()> fn) {
    StartRoutine(Deliver(seconds, std::move(fn)));
}

Routine StoreDispatcher::Deliver(double seconds, std::function<void()> fn) {
    if (seconds > 0) {
        co_await WaitForSeconds{float(seconds)};
    } else {
        co_await NextFrame{};
    }
    fn();
}

}  // namespace engine
