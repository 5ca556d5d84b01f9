// Store-specific extras reached once purchasing is ready; of them the game uses the Apple store's
// restore of earlier transactions.
#pragma once

#include "engine/purchase/AppleExtensions.h"

namespace engine {

class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    virtual AppleExtensions* GetAppleExtensions() = 0;
};

}  // namespace engine
