#include "engine/purchase/ServicesCore.h"

#include "engine/purchase/Purchasing.h"
#include "engine/purchase/StoreBackend.h"

namespace engine {
namespace {
std::string& CurrentEnvironment() {
    static std::string environment;
    return environment;
}
}  // namespace

InitializationOptions& InitializationOptions::SetEnvironmentName(std::string name) {
    environment_ = std::move(name);
    return *this;
}

Routine ServicesCore::InitializeAsync(InitializationOptions options,
                                      ServicesInitialization& result) {
    // Never answered within the caller's frame, as a networked core would not be.
    co_await NextFrame{};
    if (options.EnvironmentName().empty()) {
        result.error = "the services need an environment name";
    } else {
        result.error = Purchasing::Backend().StartServices(options);
    }
    if (result.error.empty()) CurrentEnvironment() = options.EnvironmentName();
    result.done = true;
}

const std::string& ServicesCore::Environment() {
    return CurrentEnvironment();
}

}  // namespace engine
