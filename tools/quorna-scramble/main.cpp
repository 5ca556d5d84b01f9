// quorna-scramble DATA_FOLDER: flips every level word file under
// DATA_FOLDER/Resources/Level_N/text/ between plain and scrambled form, in place. Running it twice
// gives the plain files back.
#include <cstdio>
#include <filesystem>

#include "Scripts/StartOperation.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"

int main(int argc, char** argv) {
    engine::CommandLine cl("quorna-scramble", "DATA_FOLDER",
                           "Flips every level word file under DATA_FOLDER/Resources/Level_N/text/ "
                           "between plain and scrambled form, in place.");
    if (auto code = cl.Parse(argc, argv)) return *code;
    if (cl.Operands().size() != 1) return cl.UsageError("one DATA_FOLDER is needed");
    const std::string& folder = cl.Operands()[0];
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "quorna-scramble: %s is not a folder\n", folder.c_str());
        return 1;
    }
    engine::Application::SetDataPath(folder);
    StartOperation::EditorStartCoding();
    return 0;
}
