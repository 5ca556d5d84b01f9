// Folders of the page's persistent storage: the page mounts the browser's IndexedDB at
// /persistent before the game starts (shell.js), and the site's own files (data, fonts) are
// preloaded under /game. Permission bits mean nothing there, so only what is there counts.
#include "engine/platform/Paths.h"

#include <filesystem>
#include <system_error>

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kStorage = "/persistent";

Error Failed(const std::string& what, const std::error_code& ec) {
    return {Error::Kind::Io, what + ": " + ec.message()};
}

}  // namespace

std::string Paths::DataHome() {
    return std::string(kStorage) + "/data";
}
std::string Paths::CacheHome() {
    return std::string(kStorage) + "/cache";
}
std::string Paths::StateHome() {
    return std::string(kStorage) + "/state";
}
std::string Paths::Pictures() {
    return std::string(kStorage) + "/pictures";
}
std::string Paths::ProgramFolder() {
    return "/game";
}

Error Paths::MakePrivateFolder(const std::string& path) {
    if (path.empty()) return {Error::Kind::NotFound, "no folder named"};
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return Failed("cannot create " + path, ec);
    if (!fs::is_directory(path, ec)) return {Error::Kind::Damaged, path + " is not a folder"};
    return {};
}

bool Paths::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Error Paths::CheckDataFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        fs::create_directories(path, ec);
        if (ec) return Failed("does not exist and cannot be created", ec);
    }
    if (!fs::is_directory(path, ec)) return {Error::Kind::Denied, "is not a folder"};
    return {};
}

Error Paths::CheckContentFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {Error::Kind::NotFound, "does not exist"};
    if (!fs::is_directory(path, ec)) return {Error::Kind::Denied, "is not a folder"};
    return {};
}

bool Paths::MoveFolderOnce(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec) || fs::exists(to, ec)) return false;
    if (!MakePrivateFolder(fs::path(to).parent_path().string()).Ok()) return false;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace engine::platform
