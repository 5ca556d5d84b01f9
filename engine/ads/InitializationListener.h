// Told by the advertising SDK when an initialise call has been dealt with; an empty list means it
// went well. Implemented by the game's advert controller.
#pragma once

#include <string>
#include <vector>

namespace engine {

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationFinished(const std::vector<std::string>& errors) = 0;
};

}  // namespace engine
