/*
 * Keeps downloaded files on disk and gives one back only if its size and SHA-256 match an entry
 * the caller supplies. Store() writes the bytes unchecked, so the caller runs Matches() first and
 * Remember() afterwards to record the entry beside the file. LastChecked() reads that record back
 * for use when no fresh manifest is at hand.
 */
#include "engine/assets/VerifiedCache.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "engine/assets/Sha256.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

using platform::Files;

bool VerifiedCache::IsPlainName(const std::string& name) {
    // One to 100 characters, starting with a letter or digit. "level_3" passes, ".hidden" fails
    // here, and "a..b" fits the pattern but is refused by the test below.
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_.-]{0,99}");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

bool VerifiedCache::Matches(const std::vector<uint8_t>& bytes, const ManifestEntry& entry) {
    // A differing size skips the hashing. The hex is compared as text, so an entry with upper-case
    // letters in its digest never matches.
    return bytes.size() == entry.size &&
           Sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ==
               entry.sha256;
}

std::optional<std::vector<uint8_t>> VerifiedCache::Cached(const std::string& name,
                                                          const ManifestEntry& entry) const {
    const std::string path = PathOf(name);
    // The size first: a stale copy of another length is not read at all.
    if (Files::Size(path) != int64_t(entry.size)) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!Files::Read(path, bytes).Ok() || !Matches(bytes, entry)) return std::nullopt;
    return bytes;
}

platform::Error VerifiedCache::Store(const std::string& name,
                                     const std::vector<uint8_t>& bytes) const {
    if (auto e = platform::Paths::MakePrivateFolder(folder_); !e.Ok()) return e;
    return Files::Replace(PathOf(name), bytes);
}

std::optional<ManifestEntry> VerifiedCache::LastChecked(const std::string& name) const {
    std::vector<uint8_t> bytes;
    if (!Files::Read(CheckedRecordPath(PathOf(name)), bytes).Ok()) return std::nullopt;
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("size") ||
        !j["size"].is_number_unsigned() || !j.contains("sha256") || !j["sha256"].is_string())
        return std::nullopt;
    return ManifestEntry{j["size"].get<uint64_t>(), j["sha256"].get<std::string>()};
}

platform::Error VerifiedCache::Remember(const std::string& name, const ManifestEntry& entry) const {
    return Files::Replace(CheckedRecordPath(PathOf(name)),
                          nlohmann::json{{"size", entry.size}, {"sha256", entry.sha256}}.dump());
}

void VerifiedCache::Forget(const std::string& name) const {
    // The record goes first: should the copy outlast it, LastChecked() finds nothing and the copy
    // cannot serve offline.
    Files::Remove(CheckedRecordPath(PathOf(name)));
    Files::Remove(PathOf(name));
}

}  // namespace engine
