// Store-specific extras reached once purchasing is ready; of them the game uses the Apple store's
// restore of earlier transactions (it answers with a completion flag, on the main thread).
#pragma once

#include <functional>

namespace engine {

class AppleExtensions {
public:
    virtual ~AppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool)> onDone) = 0;
};

class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    virtual AppleExtensions* GetAppleExtensions() = 0;
};

}  // namespace engine
