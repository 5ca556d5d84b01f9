// The desktop's host: frames back to back on the main thread, resting between them as the
// display allows (a cap or vsync's guard, a slow tick while hidden), so the loop never keeps a
// core busy and the game clock keeps real time.
#include "engine/platform/Host.h"

#include <chrono>
#include <thread>

namespace engine::platform {
namespace {

class DesktopHost : public Host {
public:
    int Run(HostClient& client) override {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool hidden = false;
        for (;;) {
            const auto now = Clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            const FrameOutcome out = client.Frame(dt);
            if (out.done) return out.exitCode;
            if (out.display.visible == hidden) {
                hidden = !out.display.visible;
                client.OnHidden(hidden);
            }
            if (!out.paced) continue;
            const double spent = std::chrono::duration<double>(Clock::now() - now).count();
            const double rest = FramePacer::RestAfter(spent, out.display);
            // A hidden window is woken by its restore, a still one by input, at once rather than at
            // the next tick.
            if ((!out.display.visible || out.display.still) && client.RestUntilEvent(rest))
                continue;
            if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        }
    }
};

}  // namespace

std::unique_ptr<Host> MakeHost() {
    return std::make_unique<DesktopHost>();
}

}  // namespace engine::platform
