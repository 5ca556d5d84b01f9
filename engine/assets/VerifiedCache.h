// Files fetched from a content server and kept in a cache folder, each checked against the size
// and SHA-256 that the server's manifest gives before it is kept or used. The level packages and
// the house adverts' pictures share it (each in a folder of its own). Beside a kept file is the
// manifest entry it last matched, so that it can serve while the server cannot be reached. Every
// file goes through the platform's Files: a crash never leaves half a file in the cache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Error.h"

namespace engine {

// What a manifest says of one file.
struct ManifestEntry {
    uint64_t size = 0;
    std::string sha256;  // lower-case hex
    bool operator==(const ManifestEntry&) const = default;
};

class VerifiedCache {
public:
    explicit VerifiedCache(std::string folder) : folder_(std::move(folder)) {}

    // Names become file names: plain ones only, nothing that could climb out of the folder.
    static bool IsPlainName(const std::string& name);
    // Whether `bytes` are what `entry` describes.
    static bool Matches(const std::vector<uint8_t>& bytes, const ManifestEntry& entry);

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
    // The kept copy of `name` when it is the one `entry` describes.
    std::optional<std::vector<uint8_t>> Cached(const std::string& name,
                                               const ManifestEntry& entry) const;
    // Keeps `bytes` as `name`, replaced whole. The entry it matched is remembered by Remember.
    platform::Error Store(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The manifest entry the kept copy last matched, and remembering it.
    std::optional<ManifestEntry> LastChecked(const std::string& name) const;
    platform::Error Remember(const std::string& name, const ManifestEntry& entry) const;
    // Drops the kept copy and what it was checked against.
    void Forget(const std::string& name) const;

    // Where the entry a kept file last matched is written.
    static std::string CheckedRecordPath(const std::string& cachedFile) {
        return cachedFile + ".checked.json";
    }

private:
    std::string folder_;
};

}  // namespace engine
