// The player's files: whole-file reads, crash-safe whole-file replacement with a last good copy,
// and an explicit commit. Every file the game or the engine writes goes through here: the save and
// its copy, settings, the store's ledger, the package and advert cache, the run log, screenshots.
// On the desktop a Replace is durable when it returns (written beside, flushed, renamed over,
// folder flushed) and Commit has nothing left to do; the browser's storage syncs at Commit, so
// its failure arrives later, on the main thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Error.h"

namespace engine::platform {

class Files {
public:
    // The whole file into `bytes`. NotFound when nothing is there; Damaged when it is not a
    // regular file or holds more than `maxBytes` (then nothing is read, and a pipe or a device put
    // there cannot hold the caller).
    static Error Read(const std::string& path, std::vector<uint8_t>& bytes,
                      uint64_t maxBytes = UINT64_MAX);
    // Opens a regular file for reading into `file` (the caller closes it), with its size as
    // opened in `size`: a file that grows or is replaced afterwards is read no further than that.
    static Error OpenForReading(const std::string& path, std::FILE*& file, uint64_t& size);
    // Puts `bytes` at `path` so that a crash at any moment leaves the old file or the new one,
    // never a torn one. On failure the file at `path` is as it was, except when only the folder
    // could not be flushed: then it holds the new bytes, but a crash may still bring the old ones
    // back, so it is reported as a failure all the same, with `inPlace` (when given) set.
    static Error Replace(const std::string& path, std::span<const uint8_t> bytes,
                         bool* inPlace = nullptr);
    static Error Replace(const std::string& path, const std::string& text);
    // Makes `copyPath` a copy of the file at `path` (the last good copy), replaced atomically.
    static Error KeepCopy(const std::string& path, const std::string& copyPath);
    // Renames `path` to a fresh name beside it, `path` + `suffix` + a number, into `aside`.
    static Error MoveAside(const std::string& path, const std::string& suffix, std::string& aside);
    // The same, but the file also stays at `path`, for a caller about to replace it: should the
    // replacement fail, the file is not left missing. A file already kept aside under such a name
    // is not kept twice; that name is given.
    static Error KeepAside(const std::string& path, const std::string& suffix, std::string& aside);
    // Adds `bytes` at the end of the file (made when missing): logs.
    static Error Append(const std::string& path, std::string_view bytes);
    // Moves a file or folder to `to`, replacing a file there.
    static Error Rename(const std::string& from, const std::string& to);
    // Removes a file, or a folder with all it holds. Nothing there is no failure.
    static Error Remove(const std::string& path);
    // Removes a file or a link left at `path` (never what a link there points to, never a
    // folder). Nothing there is no failure; something that stays there is one.
    static Error RemoveFile(const std::string& path);
    static bool Exists(const std::string& path);
    // A regular file is there (not a folder, a device or a pipe).
    static bool IsFile(const std::string& path);
    // Nothing is there. A path that cannot even be looked at (an unreadable folder, a disk
    // error) is neither missing nor existing.
    static bool Missing(const std::string& path);
    // Bytes of the file, or -1 when it cannot be told.
    static int64_t Size(const std::string& path);

    // Makes every write so far durable, then calls `done` on the main thread with the outcome
    // (at once on the desktop, where each write already was). A failure here counts as a failed
    // write of whatever was written since the last commit.
    static void Commit(std::function<void(const Error&)> done);
};

}  // namespace engine::platform
