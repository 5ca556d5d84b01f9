/*
 * Holds the single backend in a function-local static and forwards to it, making a DesktopStore
 * the first time one is needed.
 */
#include "engine/purchase/Purchasing.h"

#include "engine/purchase/DesktopStore.h"

namespace engine {
namespace {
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
    if (!Installed()) Installed() = std::make_unique<DesktopStore>();
    return *Installed();
}

void Purchasing::Install(std::unique_ptr<StoreBackend> backend) {
    // The previous backend is destroyed here, and references obtained from Backend() die with it.
    Installed() = std::move(backend);
}

}  // namespace engine
