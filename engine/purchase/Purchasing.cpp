#include "engine/purchase/Purchasing.h"

#include "engine/purchase/PurchaseTypes.h"
#include "engine/purchase/StoreBackend.h"
#include "engine/purchase/StoreListener.h"

namespace engine {
namespace {

// What stands behind the seam until a program installs its store: no store at all, so that the
// game sees purchasing unavailable rather than a store nobody chose.
class NoStore : public StoreBackend {
public:
    std::string StartServices(const InitializationOptions&) override {
        return "no store is installed";
    }
    void Initialize(StoreListener* listener, const ConfigurationBuilder&) override {
        if (listener)
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    }
    void Forget(StoreListener*) override {}
};

std::unique_ptr<StoreBackend>& Installed() {
    static std::unique_ptr<StoreBackend> backend;
    return backend;
}

}  // namespace

void Purchasing::Initialize(StoreListener* listener, const ConfigurationBuilder& builder) {
    Backend().Initialize(listener, builder);
}

void Purchasing::Forget(StoreListener* listener) {
    // Goes round Backend() so that forgetting a listener does not create a store.
    if (Installed()) Installed()->Forget(listener);
}

StoreBackend& Purchasing::Backend() {
    static NoStore none;
    if (!Installed()) return none;
    return *Installed();
}

void Purchasing::Install(std::unique_ptr<StoreBackend> backend) {
    // The previous backend is destroyed here, and references obtained from Backend() die with it.
    Installed() = std::move(backend);
}

}  // namespace engine
