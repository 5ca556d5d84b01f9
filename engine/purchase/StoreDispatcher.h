// Brings the desktop store's answers to the game on the main thread: a component on the store's
// own layer in the loaded scene that runs each answer as a timed routine (on the next frame, or
// after the store's delay). When the scene goes, the layer goes with it, and the store is told
// that nothing it still had to say can be heard.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {

class StoreDispatcher : public Component {
public:
    std::string TypeName() const override { return "StoreDispatcher"; }
    void OnDestroy() override;

    // Runs `fn` after `seconds` of game time, never sooner than the next frame.
    void After(double seconds, std::function<void()> fn);

    // Called when the layer is destroyed; cleared by a store that goes first.
    std::function<void()> onGone;

private:
    Routine Deliver(double seconds, std::function<void()> fn);
};

}  // namespace engine
