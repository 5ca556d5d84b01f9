// The services core purchasing sits on: initialised once with options naming the environment,
// asynchronously. A timed routine awaits it without holding up the frame loop and resumes on the
// main thread:
//
//     engine::InitializationOptions options;
//     options.SetEnvironmentName("production");
//     engine::ServicesInitialization init;
//     co_await engine::ServicesCore::InitializeAsync(options, init);
//     if (!init.error.empty()) ...
#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace engine {

class InitializationOptions {
public:
    InitializationOptions& SetEnvironmentName(std::string name);
    const std::string& EnvironmentName() const { return environment_; }
    // The language the game speaks ("fr"), for what a store shows itself; empty: the system's.
    InitializationOptions& SetLanguage(std::string code);
    const std::string& Language() const { return language_; }

private:
    std::string environment_;
    std::string language_;
};

// How an initialisation ended; `error` is empty on success.
struct ServicesInitialization {
    bool done = false;
    std::string error;

private:
    friend class ServicesCore;
    Routine Run(InitializationOptions options);
};

class ServicesCore {
public:
    // Ends on a later frame with `result` filled; `result` must outlive the routine.
    static Routine InitializeAsync(InitializationOptions options, ServicesInitialization& result);
    // The environment of the last successful initialisation; empty before any.
    static const std::string& Environment();
};

}  // namespace engine
