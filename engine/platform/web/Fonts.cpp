// The browser has no installed fonts the game could open: the site brings DejaVu Sans along in
// the program's "fonts" folder, where the renderer looks first.
#include "engine/platform/Fonts.h"

namespace engine::platform {

std::vector<std::string> Fonts::CommonFolders() {
    return {};
}

Fonts::Faces Fonts::Find(const std::string&, const std::vector<char32_t>&) {
    return {};
}

}  // namespace engine::platform
