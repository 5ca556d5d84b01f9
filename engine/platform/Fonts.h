// Fonts installed on the system, for the renderer when the game ships none of its own.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

class Fonts {
public:
    // The file of the installed face nearest to `family` (bold or regular, upright) that has
    // every character of `needed`, or "" when none has.
    static std::string Find(const std::string& family, bool bold,
                            const std::vector<char32_t>& needed);
};

}  // namespace engine::platform
