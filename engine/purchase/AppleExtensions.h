// The Apple store's extras behind the extension provider: restoring the player's earlier
// transactions, answered with a completion flag on the main thread.
#pragma once

#include <functional>

namespace engine {

class AppleExtensions {
public:
    virtual ~AppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool)> onDone) = 0;
};

}  // namespace engine
