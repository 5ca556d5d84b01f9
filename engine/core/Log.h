// The engine's log: info and error lines to stderr and, when set, to a file. Tests read back what
// was logged through Entries(). Any thread may log (the package download thread does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Error };
    struct Entry {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // Also append every line to this file; an empty path stops that. Returns false when the file
    // cannot be opened (the log then goes on to stderr alone).
    static bool SetFile(const std::string& path);
    // The same for a log that is kept across runs: a file past `keepBytes` becomes path + ".1"
    // (replacing the one before) and a fresh file is begun, so at most two runs' worth stay.
    static bool SetRotatingFile(const std::string& path, uintmax_t keepBytes);
    // Quiet keeps stderr clean in tests; entries are still kept and written to the file.
    static void SetQuiet(bool quiet);

    // What was logged since the last Clear(), oldest first (the last 10000 lines at most).
    static std::vector<Entry> Entries();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void Clear();
};

}  // namespace engine
