// The one purchasing module this engine has; a purchase configuration is made on it, and the
// store behind it is the installed backend (Purchasing::Backend).
#pragma once

namespace engine {

class StandardPurchasingModule {
public:
    static StandardPurchasingModule& Instance();

private:
    StandardPurchasingModule() = default;
};

}  // namespace engine
