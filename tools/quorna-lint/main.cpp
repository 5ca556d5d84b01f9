// quorna-lint [--words] CONTENT_FOLDER_OR_PACKAGES: checks every level of a content folder, a
// package or a folder of packages; one line per problem; exit 1 on any error.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/quorna-lint/LevelLint.h"

int main(int argc, char** argv) {
    bool words = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--words") {
            words = true;
        } else if (path.empty() && arg[0] != '-') {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: quorna-lint [--words] CONTENT_FOLDER_OR_PACKAGES\n");
        return 2;
    }
    engine::Log::SetQuiet(true);
    LevelLint lint;
    if (lint.Load(path)) lint.Check();
    for (const auto& p : lint.Problems())
        std::printf("%s%s\n", p.error ? "error: " : "warning: ", p.text.c_str());
    if (words)
        for (const auto& line : lint.WordLines()) std::printf("%s\n", line.c_str());
    return lint.HasErrors() ? 1 : 0;
}
