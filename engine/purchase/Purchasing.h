// The way into in-app purchasing: initialise with a listener and the products, and the store
// backend that answers (the desktop store unless another one was installed).
#pragma once

#include <memory>

namespace engine {

class ConfigurationBuilder;
class StoreBackend;
class StoreListener;

class Purchasing {
public:
    // Starts purchasing; the listener hears OnInitialized or OnInitializeFailed later, on the main
    // thread. The listener must stay alive until it is forgotten.
    static void Initialize(StoreListener* listener, const ConfigurationBuilder& builder);
    static void Forget(StoreListener* listener);

    // The store in use; the desktop store over the data folders when none was installed.
    static StoreBackend& Backend();
    // Puts another store behind the seam (tests, another platform); null goes back to the
    // desktop store.
    static void Install(std::unique_ptr<StoreBackend> backend);
};

}  // namespace engine
