// The way into in-app purchasing: initialise with a listener and the products, and the store
// backend that answers: the one the program's main installed (the desktop store in the desktop
// game), else none, and purchasing is unavailable.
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

    // The store in use; one that has no products (its services do not start) when none was
    // installed.
    static StoreBackend& Backend();
    // Puts a store behind the seam (each program's main, tests); null takes it away.
    static void Install(std::unique_ptr<StoreBackend> backend);
};

}  // namespace engine
