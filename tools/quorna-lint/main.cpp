// quorna-lint [--words] [--repeats] CONTENT_FOLDER_OR_PACKAGES: checks every level of a content
// folder, a package or a folder of packages; one line per problem on stderr, and exit 1 when there
// is any. --words lists every level's words per language on stdout; --repeats also warns about a
// word that comes more than once in a language.
#include <cstdio>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "tools/quorna-lint/LevelLint.h"

int main(int argc, char** argv) {
    bool words = false;
    bool repeats = false;
    engine::CommandLine cl("quorna-lint", "[--words] [--repeats] CONTENT_FOLDER_OR_PACKAGES",
                           "Checks the levels of an author's folder, a package or a folder of "
                           "packages.");
    cl.AddFlag("words", "also list every level's words per language", words);
    cl.AddFlag("repeats",
               "also warn about a word that comes more than once in a language (all levels "
               "together, apart from the few kept on purpose)",
               repeats);
    if (auto code = cl.Parse(argc, argv)) return *code;
    if (cl.Operands().size() != 1) return cl.UsageError("one folder or package to check is needed");
    engine::Log::SetQuiet(true);
    LevelLint lint;
    if (lint.Load(cl.Operands()[0])) {
        lint.Check();
        if (repeats) lint.CheckRepeats();
    }
    for (const auto& p : lint.Problems())
        std::fprintf(stderr, "%s%s\n", p.error ? "error: " : "warning: ", p.text.c_str());
    if (words)
        for (const auto& line : lint.WordLines()) std::printf("%s\n", line.c_str());
    return lint.Problems().empty() ? 0 : 1;
}
