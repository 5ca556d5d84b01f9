/*
 * Sends each log line to stderr, an optional file and a bounded in-memory list that the queries
 * read. Info and Error both go through Write, and one mutex guards the shared state, so lines from
 * several threads reach all three in the same order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr size_t kMaxEntries = 10000;

struct LogState {
    std::mutex mutex;
    std::deque<Log::Entry> entries;
    // Each line is added to the end of the file as it is logged, so a crash loses none.
    std::string file;
    bool quiet = false;
};

LogState& State() {
    // Built on first use, so code that runs before main can log too.
    static LogState state;
    return state;
}

void Write(Log::Level level, std::string_view text) {
    LogState& s = State();
    // The mutex is not recursive: nothing called while it is held may log.
    std::lock_guard lock(s.mutex);
    const char* tag = level == Log::Level::Error ? "error: " : "";
    if (!s.quiet) {
        std::fprintf(stderr, "%s%.*s\n", tag, int(text.size()), text.data());
    }
    if (!s.file.empty()) {
        platform::Files::Append(s.file, std::string(tag) + std::string(text) + "\n");
    }
    s.entries.push_back({level, std::string(text)});
    if (s.entries.size() > kMaxEntries) s.entries.pop_front();
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.clear();
    if (path.empty()) return true;
    // Appending nothing tries the path; on failure the file name stays empty, as cleared above.
    if (!platform::Files::Append(path, "").Ok()) return false;
    s.file = path;
    return true;
}

bool Log::SetRotatingFile(const std::string& path, uintmax_t keepBytes) {
    // Checked only here, not per line: with keepBytes 1000, a 1001-byte file is moved aside and a
    // 1000-byte one continued.
    if (platform::Files::Size(path) > int64_t(keepBytes)) {
        platform::Files::Rename(path, path + ".1");
    }
    return SetFile(path);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

std::vector<Log::Entry> Log::Entries() {
    std::lock_guard lock(State().mutex);
    return {State().entries.begin(), State().entries.end()};
}

bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}

int Log::Count(std::string_view text) {
    std::lock_guard lock(State().mutex);
    int n = 0;
    for (const Entry& e : State().entries) {
        // Counts entries, not occurrences; the "error: " tag is not part of the stored text.
        if (e.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

void Log::Clear() {
    std::lock_guard lock(State().mutex);
    State().entries.clear();
}

}  // namespace engine
