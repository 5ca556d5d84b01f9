// quorna-save: prints a save file as JSON, writes one from JSON, writes the new-player record, or
// prints a player's statistics.
//   quorna-save dump FILE
//   quorna-save stats FOLDER
//   quorna-save write --from JSON --to FILE [--force]
//   quorna-save new FILE [--force]
// An existing file is replaced only with --force, and is then kept as FILE.bak.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Scripts/PlayerFile.h"
#include "Scripts/PlayerStats.h"
#include "Scripts/Saves/SaveValue.h"
#include "engine/core/CommandLine.h"
#include "engine/platform/Files.h"
#include "tools/quorna-save/SaveJson.h"

namespace {

// Set through the --force flag while main parses the command line and read only in Write, so
// `write` and `new` both obey it, while `dump` and `stats` run the same with or without it.
bool force = false;

// The last step of both `write` and `new`; the result is the process exit code. An existing target
// without --force is reported and left as it is.
int Write(const SavesValuesData& record, const std::string& to) {
    using engine::platform::Files;
    if (Files::Exists(to)) {
        if (!force) {
            std::cerr << "quorna-save: " << to << " exists; give --force to replace it\n";
            return 1;
        }
        // The copy must succeed before Replace runs: if it fails, the function returns here, so a
        // save is not replaced without its .bak.
        if (auto e = Files::KeepCopy(to, to + ".bak"); !e.Ok()) {
            std::cerr << "quorna-save: cannot keep " << to << " as .bak: " << e.Text() << "\n";
            return 1;
        }
    }
    if (auto e = engine::platform::Files::Replace(to, record.Serialize()); !e.Ok()) {
        std::cerr << "quorna-save: " << e.Text() << "\n";
        return 1;
    }
    return 0;
}

// Only the JSON goes to standard output and errors go to standard error, so the output can be
// redirected to a file and given back to `write --from`.
int Dump(const std::string& file) {
    std::vector<uint8_t> bytes;
    if (auto e = engine::platform::Files::Read(file, bytes); !e.Ok()) {
        std::cerr << "quorna-save: " << e.Text() << "\n";
        return 1;
    }
    std::string error;
    auto record = SavesValuesData::Deserialize(bytes, error);
    if (!record) {
        std::cerr << "quorna-save: " << file << ": " << error << "\n";
        return 1;
    }
    std::cout << SaveJson::ToJson(*record).dump(2) << "\n";
    return 0;
}

// Checks the input in two stages, first as JSON and then as a save record. Write is reached only
// when both pass, so bad input leaves the target file untouched.
int FromJson(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::cerr << "quorna-save: cannot open " << from << "\n";
        return 1;
    }
    // The last argument turns exceptions off: a syntax error yields a discarded value, which has
    // to be tested before the JSON is used.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "quorna-save: " << from << " is no valid JSON\n";
        return 1;
    }
    std::string error;
    auto record = SaveJson::FromJson(json, error);
    if (!record) {
        std::cerr << "quorna-save: " << from << ": " << error << "\n";
        return 1;
    }
    return Write(*record, to);
}

// The statistics of the player whose folder this is, brought up to date with the save beside
// them as the game would at its next start, so that what a stopped game had not yet counted shows
// too. Nothing is written.
int Stats(const std::string& folder) {
    // Matched by index with stats.languages, so the order here decides which row gets which code,
    // and each entry there needs one here.
    static const char* const kCodes[7] = {"en", "fr", "ru", "es", "pt", "de", "it"};
    // Has to be set before Load, which is given no folder itself.
    PlayerFile::path = folder + "/player.json";
    PlayerStats stats = PlayerStats::Load();
    std::string error;
    std::vector<uint8_t> bytes;
    // A save that cannot be read is skipped silently and the table shows the loaded statistics
    // alone. One that reads but does not decode adds a message, yet the table still prints and the
    // exit code stays 0.
    if (engine::platform::Files::Read(folder + "/save.atgame", bytes).Ok()) {
        if (auto record = SavesValuesData::Deserialize(bytes, error)) {
            stats.Look(*record);
        } else {
            std::cerr << "quorna-save: " << folder << "/save.atgame: " << error << "\n";
        }
    }
    std::printf("%-12s %8s %8s %8s %8s %8s\n", "language", "words", "levels", "letters", "words-h",
                "shuffles");
    for (size_t L = 0; L < stats.languages.size(); ++L) {
        const auto& l = stats.languages[L];
        std::printf("%-12s %8lld %8lld %8lld %8lld %8lld\n", kCodes[L], (long long)l.wordsFound,
                    (long long)l.levelsCompleted, (long long)l.letterHints, (long long)l.wordHints,
                    (long long)l.shuffles);
    }
    std::printf("%-12s %8lld %8lld %8lld %8lld %8lld\n", "all", (long long)stats.WordsFound(),
                (long long)stats.LevelsCompleted(), (long long)stats.LetterHints(),
                (long long)stats.WordHints(), (long long)stats.Shuffles());
    std::printf("coins earned %lld\ncoins spent %lld\n", (long long)stats.coinsEarned,
                (long long)stats.coinsSpent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string from, to;
    engine::CommandLine cl(
        "quorna-save",
        "dump FILE\nwrite --from JSON --to FILE [--force]\nnew FILE [--force]\nstats FOLDER",
        "Prints a save file as JSON, writes one from JSON, writes the "
        "new-player record, or prints the statistics of a player's folder.");
    // Makes the callback for a text option. It keeps a reference to the target, so `from` and `to`
    // must still exist when Parse runs. An empty value returns false.
    auto text = [](std::string& target) {
        return [&target](const std::string& v) {
            target = v;
            return !v.empty();
        };
    };
    cl.Add("from", "JSON", "write: the record as JSON (as dump prints it)", text(from));
    cl.Add("to", "FILE", "write: the save file to write", text(to));
    cl.AddFlag("force", "replace an existing file, keeping it as FILE.bak", force);
    // Tests whether there is a code, not what it is, so a code of 0 ends the run as well.
    if (auto code = cl.Parse(argc, argv)) return *code;
    const std::vector<std::string>& args = cl.Operands();
    if (args.empty()) return cl.UsageError("a command is needed: dump, write, new or stats");
    const std::string& command = args[0];
    // `write --from a.json` enters here and fails for want of --to; a bare `write` passes on to
    // the usage error near the end.
    if (command == "write" && (!from.empty() || !to.empty())) {
        if (args.size() != 1 || from.empty() || to.empty()) {
            return cl.UsageError("write needs --from JSON and --to FILE");
        }
        return FromJson(from, to);
    }
    // From here on neither option is set, so `dump a --to b` is refused rather than run with --to
    // ignored.
    if (!from.empty() || !to.empty()) return cl.UsageError("--from and --to belong to write");
    if (command == "dump" && args.size() == 2) return Dump(args[1]);
    if (command == "stats" && args.size() == 2) return Stats(args[1]);
    if (command == "stats") return cl.UsageError("stats needs the player's FOLDER");
    if (command == "new" && args.size() == 2) return Write(SavesValuesData(SaveValue()), args[1]);
    // Reached by known commands with the wrong operands: `dump a b` makes three arguments, matches
    // no case above and gets "dump needs one FILE".
    if (command == "dump" || command == "new" || command == "write") {
        return cl.UsageError(command == "write" ? "write needs --from JSON and --to FILE"
                                                : command + " needs one FILE");
    }
    return cl.UsageError("unknown command " + command);
}
