/*
 * Makes the one module at the first call and shares it afterwards.
 */
#include "engine/purchase/StandardPurchasingModule.h"

namespace engine {

StandardPurchasingModule& StandardPurchasingModule::Instance() {
    static StandardPurchasingModule module;
    return module;
}

}  // namespace engine
