#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& why) {
    Log::Error(why);
    if (error) *error = why;
    return false;
}

// Entry names are relative paths with forward slashes: nothing absolute, no drive letter, no
// backslash, no empty, "." or ".." component. Folder entries end in one slash.
bool IsSafeEntryName(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    // Views, not copies: a package has a hundred or more names to check on every open.
    std::string_view body = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    while (true) {
        size_t end = body.find('/');
        std::string_view part = body.substr(0, end);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        body.remove_prefix(end + 1);
    }
}

std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error,
                                                       const BundleLimits& limits) {
    // The size comes from the file as opened and bounds the source, so a file that grows after
    // the check is read no further than what was checked.
    std::FILE* file = nullptr;
    uint64_t size = 0;
    if (platform::Error e = platform::Files::OpenForReading(path, file, size); !e.Ok()) {
        const std::string& text = e.Text();
        const size_t colon = text.rfind(": ");
        const std::string why = e.GetKind() == platform::Error::Kind::Damaged ? "not a regular file"
                                : colon == std::string::npos                  ? text
                                                             : text.substr(colon + 2);
        Fail(error, "package " + path + " cannot be read: " + why);
        return nullptr;
    }
    const std::string what = "package " + path;
    if (size == 0 || size > limits.maxArchiveSize) {
        std::fclose(file);
        Fail(error, what + (size == 0 ? " is empty" : " is too large"));
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // From here on the source owns the stream and closes it.
    zip_source_t* src = zip_source_filep_create(file, 0, zip_int64_t(size), &zerr);
    if (src == nullptr) {
        std::fclose(file);
        Fail(error, what + ": " + zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name = std::filesystem::path(path).filename().string();
    return Open(std::move(bundle), src, error, limits);
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name,
                                                         std::string* error,
                                                         const BundleLimits& limits) {
    const std::string what = "package " + name;
    if (bytes.empty()) {
        Fail(error, what + " is empty");
        return nullptr;
    }
    if (bytes.size() > limits.maxArchiveSize) {
        Fail(error, what + " is too large");
        return nullptr;
    }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name = std::move(name);
    bundle->bytes = std::move(bytes);

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The bundle keeps the bytes; the source only borrows them.
    zip_source_t* src =
        zip_source_buffer_create(bundle->bytes.data(), bundle->bytes.size(), 0, &zerr);
    if (src == nullptr) {
        Fail(error, what + ": " + zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return Open(std::move(bundle), src, error, limits);
}

std::unique_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<AssetBundle> bundle,
                                               zip_source_t* src, std::string* error,
                                               const BundleLimits& limits) {
    const std::string what = "package " + bundle->name;
    zip_error_t zerr;
    zip_error_init(&zerr);
    // No ZIP_CHECKCONS: it reads every entry's local header, the whole package, to open it. An
    // entry is checked when it is taken out instead: its data must inflate to the directory's
    // size with the directory's CRC, whatever its local header says.
    bundle->archive = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (bundle->archive == nullptr) {
        zip_source_free(src);
        Fail(error, what + " is not a readable zip archive: " + zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);

    zip_int64_t count = zip_get_num_entries(bundle->archive, 0);
    if (count < 0 || uint64_t(count) > limits.maxEntries) {
        Fail(error, what + " holds too many entries");
        return nullptr;
    }
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(bundle->archive, zip_uint64_t(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            Fail(error, what + " has a damaged entry");
            return nullptr;
        }
        std::string_view entryName = st.name;
        if (!IsSafeEntryName(entryName)) {
            Fail(error, what + " has an unsafe entry name: " + std::string(entryName));
            return nullptr;
        }
        if (st.size > limits.maxEntrySize || total + st.size > limits.maxTotalSize) {
            Fail(error, what + " holds an entry too large to take out: " + std::string(entryName));
            return nullptr;
        }
        total += st.size;
        // libzip's name table keeps the first entry of a name: a second one with that name finds
        // the first.
        if (zip_name_locate(bundle->archive, st.name, 0) != i) {
            Fail(error, what + " holds " + std::string(entryName) + " twice");
            return nullptr;
        }
    }
    return bundle;
}

AssetBundle::~AssetBundle() {
    Unload();
}

int64_t AssetBundle::Locate(const std::string& path) const {
    // Folder entries ("a/b/") are not files to take out.
    if (archive == nullptr || path.empty() || path.back() == '/') return -1;
    return zip_name_locate(archive, path.c_str(), 0);
}

bool AssetBundle::Contains(const std::string& path) const {
    return Locate(path) >= 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (archive == nullptr) return names;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, zip_uint64_t(i), 0);
        if (entry == nullptr || *entry == '\0') continue;
        std::string_view view = entry;
        if (view.back() != '/') names.emplace_back(view);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool AssetBundle::ReadBytes(const std::string& path, std::string& out) const {
    const std::string what = "package " + name + ": " + path;
    int64_t index = Locate(path);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return Fail(nullptr, what + " is not there");
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (file == nullptr) return Fail(nullptr, what + ": " + zip_strerror(archive));
    // The size was checked against the limits when the package was opened. libzip compares the
    // CRC only on a read that meets the end of the data, after a short read has handed over what
    // came before: so read until the end, then once more, which must find nothing (a byte there
    // means an entry longer than the directory says).
    out.assign(size_t(st.size), '\0');
    uint64_t have = 0;
    zip_int64_t got = 0;
    while (have < st.size && (got = zip_fread(file, out.data() + have, st.size - have)) > 0)
        have += uint64_t(got);
    char past;
    if (got >= 0 && have == st.size) got = zip_fread(file, &past, 1);
    bool ok = got == 0 && have == st.size;
    std::string why = got < 0 ? zip_file_strerror(file) : "size differs from the directory";
    zip_fclose(file);
    if (!ok) {
        out.clear();
        return Fail(nullptr, what + " cannot be read: " + why);
    }
    return true;
}

SpritePtr AssetBundle::LoadImage(const std::string& path) const {
    std::string data;
    if (!ReadBytes(path, data)) return nullptr;
    return DecodeImageKept(std::move(data), Stem(path));
}

SpritePtr AssetBundle::LoadImageLater(const std::string& path) const {
    std::string data;
    if (!ReadBytes(path, data)) return nullptr;
    return DecodeImageOnDemand(std::move(data), Stem(path));
}

TextAssetPtr AssetBundle::LoadTextAsset(const std::string& path) const {
    auto asset = std::make_shared<TextAsset>();
    if (!ReadBytes(path, asset->bytes)) return nullptr;
    asset->name = Stem(path);
    return asset;
}

void AssetBundle::Unload() {
    if (archive != nullptr) {
        zip_discard(archive);
        archive = nullptr;
    }
    bytes.clear();
    bytes.shrink_to_fit();
}

}  // namespace engine
