// Fonts installed on the system, for the renderer when the game ships none of its own.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

class Fonts {
public:
    // The files of one family's regular and bold upright faces; "" for a face not found.
    struct Faces {
        std::string regular;
        std::string bold;
    };

    // Folders where the system's packages commonly put the family's files (Debian's first), to
    // look in before asking the system's font service, which reads its whole configuration and
    // font list to answer.
    static std::vector<std::string> CommonFolders();
    // The installed faces nearest to `family` that have every character of `needed` (each of
    // them "" when none has), both looked up in one pass of the system's font service.
    static Faces Find(const std::string& family, const std::vector<char32_t>& needed);
};

}  // namespace engine::platform
