// The store behind the purchase seam. The desktop build ships DesktopStore; a phone build would
// put its platform store here, and tests install a scripted one. Every callback it makes to a
// listener is made on the main thread.
#pragma once

#include <string>

namespace engine {

class ConfigurationBuilder;
class InitializationOptions;
class StoreListener;

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // The services core's start; an empty answer is success, anything else the error.
    virtual std::string StartServices(const InitializationOptions& options) = 0;
    // Starts purchasing with these products; answers later through the listener, once.
    virtual void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) = 0;
    // The listener is going away: nothing may reach it any more.
    virtual void Forget(StoreListener* listener) = 0;
};

}  // namespace engine
