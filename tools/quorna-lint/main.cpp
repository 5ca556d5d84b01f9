// quorna-lint [options] CONTENT_FOLDER_OR_PACKAGES: checks every level of a content folder, a
// package or a folder of packages; one line per problem on stderr, and exit 1 when there is any.
// --words lists every level's words per language on stdout, --difficulty a measure per level;
// --repeats also warns about a word that comes more than once in a language; --spelling checks
// every word against the Hunspell dictionaries; the clue pictures are checked when clues.txt is
// given or found beside an author's folder (FOLDER/../pictures/clues.txt).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "tools/quorna-lint/LevelLint.h"
#include "tools/quorna-lint/Spelling.h"

namespace fs = std::filesystem;

namespace {

// FOLDER/../RELATIVE when FOLDER is an author's folder that has it beside it; else "".
std::string Beside(const std::string& folder, const char* relative) {
    std::error_code ec;
    // A single package file has no author's folder around it, so nothing is looked for.
    if (!fs::is_directory(folder, ec)) return "";
    // Made absolute first, since a bare "levels" or "." has no parent to step up to.
    // "content/levels" with "pictures/clues.txt" ends up at "content/pictures/clues.txt".
    fs::path path = fs::absolute(folder, ec).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "content/levels/"
    const fs::path candidate = path.parent_path() / relative;
    return fs::is_regular_file(candidate, ec) ? candidate.string() : "";
}

}  // namespace

int main(int argc, char** argv) {
    bool words = false, repeats = false, spelling = false, difficulty = false;
    std::string clues, exceptions, dictionaries = Spelling::kDefaultFolder,
                                   frequency = WordFrequency::kDefaultFolder;
    // Makes an option's callback, which stores the value in `target` and returns false for an
    // empty one. It holds a reference, so the variable must still exist when Parse runs.
    auto set = [](std::string& target) {
        return [&target](const std::string& value) {
            target = value;
            return !value.empty();
        };
    };
    engine::CommandLine cl("quorna-lint",
                           "[--words] [--repeats] [--difficulty] [--spelling] [--clues FILE]\n"
                           "[--exceptions FILE] [--dictionaries DIR] [--frequency-lists DIR]\n"
                           "CONTENT_FOLDER_OR_PACKAGES",
                           "Checks the levels of an author's folder, a package or a folder of "
                           "packages.");
    cl.AddFlag("words", "also list every level's words per language", words);
    cl.AddFlag("repeats",
               "also warn about a word that comes more than once in a language (all levels "
               "together, apart from the few kept on purpose)",
               repeats);
    cl.AddFlag("difficulty",
               "also print a measure per level: tiles a stage, letters a word, and how common the "
               "English words are (SCOWL lists, package scowl)",
               difficulty);
    cl.AddFlag("spelling",
               "also check every word against its language's Hunspell dictionary (packages "
               "hunspell-en-us, -fr, -ru, -es, -pt-br, -de-de, -it)",
               spelling);
    cl.Add("clues", "FILE",
           "the clue pictures to check against the words (default: pictures/clues.txt beside "
           "an author's folder)",
           set(clues));
    cl.Add("exceptions", "FILE",
           "the reviewed words the dictionaries do not know (default: spelling-exceptions.txt "
           "beside an author's folder)",
           set(exceptions));
    cl.Add("dictionaries", "DIR",
           "where the Hunspell dictionaries are (default /usr/share/hunspell)", set(dictionaries));
    cl.Add("frequency-lists", "DIR", "where the SCOWL lists are (default /usr/share/dict/scowl)",
           set(frequency));
    // A value here means the run is already decided, and it becomes the exit code. The options and
    // operands are used only after this.
    if (auto code = cl.Parse(argc, argv)) return *code;
    if (cl.Operands().size() != 1) return cl.UsageError("one folder or package to check is needed");
    const std::string& path = cl.Operands()[0];
    // An option given by hand wins over the file found beside the folder. If neither exists the
    // string stays empty, and the clue check is skipped without a message.
    if (clues.empty()) clues = Beside(path, "pictures/clues.txt");
    // Left empty when there is no such file; spelling is then checked against the dictionaries
    // alone.
    if (exceptions.empty()) exceptions = Beside(path, "spelling-exceptions.txt");

    engine::Log::SetQuiet(true);
    LevelLint lint;
    // Carries the failures that never reach the lint's own problem list: dictionaries that do not
    // open and a bad exceptions file.
    int status = 0;
    // When nothing loads, every check is skipped, but the problem Load recorded is still printed
    // below and makes the exit code 1.
    if (lint.Load(path)) {
        lint.Check();
        if (repeats) lint.CheckRepeats();
        // Clues are compared with the loaded levels, so this comes after Load, and CheckClues runs
        // only on a file that was read.
        if (!clues.empty() && lint.LoadClues(clues)) lint.CheckClues();
        if (spelling) {
            Spelling dictionary;
            std::string error;
            std::vector<std::string> errors;
            // Opened before the exceptions are read, so missing dictionaries are reported first
            // and alone.
            if (!dictionary.Open(dictionaries, error)) {
                std::fprintf(stderr, "quorna-lint: %s\n", error.c_str());
                status = 1;
            } else if (!exceptions.empty() && !dictionary.LoadExceptions(exceptions, errors)) {
                // One faulty line in the list stops the whole spelling check. Going on with part
                // of the list would report words whose entries were not understood.
                for (const auto& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
                status = 1;
            } else {
                lint.CheckSpelling(dictionary);
            }
        }
    }
    // Printed after all checks, because each of them adds to the same list. Problems go to stderr
    // and the listings below to stdout, so the two can be redirected apart.
    for (const auto& p : lint.Problems())
        std::fprintf(stderr, "%s%s\n", p.error ? "error: " : "warning: ", p.text.c_str());
    if (words)
        for (const auto& line : lint.WordLines()) std::printf("%s\n", line.c_str());
    if (difficulty) {
        WordFrequency lists;
        // Missing lists are not an error: the table is still printed, a note goes to stderr and
        // the exit code does not change.
        lists.Load(frequency);
        std::fputs(DifficultyTable(lint.Difficulty(lists), lists.Loaded()).c_str(), stdout);
        if (!lists.Loaded())
            std::fprintf(stderr,
                         "quorna-lint: no SCOWL lists in %s (package scowl): English "
                         "frequency left out\n",
                         frequency.c_str());
    }
    // A warning alone is enough for exit code 1, as the list holds warnings and errors alike.
    // `status` matters only when that list is empty.
    return lint.Problems().empty() ? status : 1;
}
