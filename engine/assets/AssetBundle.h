// An asset package: a zip archive of level photos and word files, opened from a file or from
// downloaded bytes. The level loader takes assets out of it by path and unloads it; what was taken
// out lives on. A package is outside input, so opening it checks every entry's name and size
// first, and taking an entry out checks its CRC. Only the directory and the entries taken out are
// read, so one level costs about the same in a package of 5 levels or of 160.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

struct zip;
struct zip_source;

namespace engine {

// What a package may hold. Level packages are a few megabytes; these leave room for growth and
// stop a crafted archive (a zip bomb, millions of entries) from exhausting memory.
struct BundleLimits {
    size_t maxEntries = 4096;
    uint64_t maxEntrySize = 32ull << 20;
    uint64_t maxTotalSize = 512ull << 20;
    uint64_t maxArchiveSize = 512ull << 20;
};

class AssetBundle {
public:
    // Null, with the reason in *error (and the log), when the file is missing, not a zip archive,
    // damaged, or holds an entry that breaks the limits or whose name is absolute or climbs out
    // with "..". The package's name is the file name.
    // A file is read from as entries are taken out, and stays open until Unload.
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path,
                                                     std::string* error = nullptr,
                                                     const BundleLimits& limits = BundleLimits());
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name,
                                                       std::string* error = nullptr,
                                                       const BundleLimits& limits = BundleLimits());
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return name; }
    // Whether the package holds a file at this path ("Assets/Resources/level_7/image/1.jpg").
    bool Contains(const std::string& path) const;
    // Every file path in the package, sorted.
    std::vector<std::string> GetAllAssetNames() const;

    // The file decoded as an image, named after its file name without extension. Null (logged)
    // when the package does not hold it, it cannot be read or it does not decode.
    SpritePtr LoadImage(const std::string& path) const;
    // The same, with the pixels decoded when first needed (DecodeImageOnDemand): the bytes are
    // read and checked now, and the sprite has its size at once.
    SpritePtr LoadImageLater(const std::string& path) const;
    // The file as a text asset, named like the image. Null (logged) when absent or unreadable.
    TextAssetPtr LoadTextAsset(const std::string& path) const;
    // The raw bytes of a file; false (logged) when absent or unreadable (a bad checksum, a size
    // that differs from what the archive's directory says).
    bool ReadBytes(const std::string& path, std::string& out) const;

    // Closes the archive and frees its bytes. Sprites and text assets already taken out stay
    // valid: they own their data. Nothing more can be loaded afterwards.
    void Unload();
    bool IsLoaded() const { return archive != nullptr; }

private:
    AssetBundle() = default;
    // Opens the archive over src (taking it) and checks every entry; null with the reason.
    static std::unique_ptr<AssetBundle> Open(std::unique_ptr<AssetBundle> bundle, zip_source* src,
                                             std::string* error, const BundleLimits& limits);
    // The index of the file entry at this path, through libzip's name table; -1 when absent.
    int64_t Locate(const std::string& path) const;

    std::string name;
    // The archive's bytes when it came from memory; a file is read through its descriptor.
    std::string bytes;
    zip* archive = nullptr;
};

}  // namespace engine
