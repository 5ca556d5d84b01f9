// Finds DejaVu Sans at run time and opens it at the sizes labels ask for. Looked for in
// $QUORNA_FONT_DIR (alone, when set), in a "fonts" folder beside the executable and in the content
// folder, in the folders the system's packages put it in, and only then asked of the system's font
// service (DejaVu Sans, else any face with every language's letters), once a process. Owned by the
// renderer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    ~FontLibrary();

    // The folders searched, in order, before the installed fonts.
    static std::vector<std::string> SearchDirs();
    // The path of the regular (or bold) face, or "" when it is nowhere.
    static std::string Locate(bool bold);
    // Each face from the first of `folders` that holds its file; `askSystem` is called (once)
    // only when a face is in none of them, and fills what it finds.
    static platform::Fonts::Faces FindFaces(
        const std::vector<std::string>& folders,
        const std::function<platform::Fonts::Faces()>& askSystem);
    // The message a missing font ends the game with.
    static std::string MissingFontMessage();

    // False when the regular face cannot be found or opened (the bold face falls back to it).
    bool Open();
    TTF_Font* Font(int size, bool bold);

private:
    std::string regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
