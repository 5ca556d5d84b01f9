// quorna-scramble DATA_FOLDER: flips every level word file under
// DATA_FOLDER/Resources/Level_N/text/ between plain and scrambled form, in place. Running it twice
// gives the plain files back.
#include <cstdio>
#include <filesystem>

#include "Scripts/StartOperation.h"
#include "engine/core/Application.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorna-scramble DATA_FOLDER\n");
        return 2;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "quorna-scramble: %s is not a folder\n", argv[1]);
        return 1;
    }
    engine::Application::SetDataPath(argv[1]);
    StartOperation::EditorStartCoding();
    return 0;
}
