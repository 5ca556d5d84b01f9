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

InitializationOptions& InitializationOptions::SetLanguage(std::string code) {
    language_ = std::move(code);
    return *this;
}

Routine ServicesCore::InitializeAsync(InitializationOptions options,
                                      ServicesInitialization& result) {
    return result.Run(std::move(options));
}

// A member routine: the result outlives it, as InitializeAsync asks of its caller.
Routine ServicesInitialization::Run(InitializationOptions options) {
    // Never answered within the caller's frame, as a networked core would not be.
    co_await NextFrame{};
    if (options.EnvironmentName().empty()) {
        error = "the services need an environment name";
    } else {
        error = Purchasing::Backend().StartServices(options);
    }
    if (error.empty()) CurrentEnvironment() = options.EnvironmentName();
    done = true;
}

const std::string& ServicesCore::Environment() {
    return CurrentEnvironment();
}

}  // namespace engine
