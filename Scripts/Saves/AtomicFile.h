// Whole-file reads and crash-safe whole-file replacement for the save file: a new file is
// written beside the old one, flushed to disk and renamed over it, so a crash at any moment
// leaves the old or the new file, never a torn one. SavesXMLLogic is its one user.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AtomicFile {
public:
    // The whole file; nothing (and the reason in `error`) when it cannot be read.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string& error);
    // Writes `bytes` to path + ".tmp", flushes it, renames it over `path` and flushes the folder.
    // On failure `error` says why (and `code` holds the errno). The file at `path` is as it was,
    // unless only the folder could not be flushed: then it holds the new bytes, but a crash may
    // still bring the old ones back, so the caller counts it as a failed write; `renamed` then
    // says that the new bytes are in place.
    static bool Replace(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                        int* code = nullptr, bool* renamed = nullptr);
    // Makes `copyPath` a copy of the file at `path` (a second link to it where the file system
    // allows, else a copy replaced atomically).
    static bool KeepCopy(const std::string& path, const std::string& copyPath, std::string& error);
    // Renames `path` to a fresh name beside it ending in `suffix` and a number; returns the new
    // name, empty on failure.
    static std::string MoveAside(const std::string& path, const std::string& suffix);
    // The same, but the file also stays at `path` (a second link, or a copy), for a caller that
    // is about to replace it: should the replacement fail, the file is not left missing. A file
    // already kept aside under such a name is not kept twice; that name is returned.
    static std::string KeepAside(const std::string& path, const std::string& suffix);
    static bool Exists(const std::string& path);
    // Removes a temporary link or file left at `path` (never what a link there points to);
    // false, with nothing done, when something stays there.
    static bool RemoveLeftover(const std::string& path);
    // Nothing is there. A path that cannot even be looked at (an unreadable folder, a disk
    // error) is neither missing nor existing.
    static bool Missing(const std::string& path);
};
