// The XDG base directories (a relative XDG variable is ignored, as the rules say), folders made
// 0700, and the program's folder from /proc.
#include "engine/platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/posix/Errno.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? home : "";
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgBase(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v == '/') return v;
    std::string home = Home();
    if (home.empty()) return ".";
    return home + "/" + fallbackUnderHome;
}

std::string Errno() {
    return std::strerror(errno);
}

Error Fail(const std::string& what, int why = errno) {
    return posix::ErrnoError(what, why);
}

// Creates every missing folder of `p` (0700); 0, or the errno of the one that failed.
int MakeTree(const fs::path& p) {
    fs::path at;
    for (const auto& part : p) {
        at /= part;
        if (part.empty() || part == "/") continue;
        if (mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

}  // namespace

std::string Paths::DataHome() {
    return XdgBase("XDG_DATA_HOME", ".local/share") + "/quorna";
}
std::string Paths::CacheHome() {
    return XdgBase("XDG_CACHE_HOME", ".cache") + "/quorna";
}
std::string Paths::StateHome() {
    return XdgBase("XDG_STATE_HOME", ".local/state") + "/quorna";
}

std::string Paths::Pictures() {
    std::string home = Home();
    std::string config = XdgBase("XDG_CONFIG_HOME", ".config");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The file names folders as "$HOME/..." or as an absolute path, nothing else.
        if (value.rfind("$HOME", 0) == 0 && !home.empty()) {
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/' && value != home && value != home + "/") {
            return value;
        }
    }
    return home.empty() ? "." : home + "/Pictures";
}

std::string Paths::ProgramFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

Error Paths::MakePrivateFolder(const std::string& path) {
    if (path.empty()) return {Error::Kind::NotFound, "no folder named"};
    fs::path p = fs::path(path).lexically_normal();
    if (int why = MakeTree(p)) return Fail("cannot create " + path, why);
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) return Fail("cannot reach " + path);
    if (!S_ISDIR(st.st_mode)) return {Error::Kind::Damaged, path + " is not a folder"};
    return {};
}

bool Paths::IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Error Paths::CheckDataFolder(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Fail("cannot be reached");
        if (int why = MakeTree(fs::path(path).lexically_normal()))
            return Fail("does not exist and cannot be created", why);
        if (stat(path.c_str(), &st) != 0) return Fail("cannot be reached");
    }
    if (!S_ISDIR(st.st_mode)) return {Error::Kind::Denied, "is not a folder"};
    // The permission bits count even for a user whom the system would let through anyway: a
    // player who made the folder read-only does not want it written.
    if (st.st_uid == geteuid()) {
        if (!(st.st_mode & S_IRUSR) || !(st.st_mode & S_IXUSR))
            return {Error::Kind::Denied, "cannot be read"};
        if (!(st.st_mode & S_IWUSR)) return {Error::Kind::Denied, "is read-only"};
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) return Fail("cannot be read");
    closedir(dir);
    std::string probe = path + "/.quorna-write-check-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0) {
        const bool readOnly = errno == EROFS || errno == EACCES || errno == EPERM;
        return {readOnly ? Error::Kind::Denied : Error::Kind::Io,
                (readOnly ? "is read-only: " : "cannot be written to: ") + Errno()};
    }
    close(fd);
    unlink(probe.c_str());
    return {};
}

Error Paths::CheckContentFolder(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {Error::Kind::NotFound, "does not exist"};
        return Fail("cannot be reached");
    }
    if (!S_ISDIR(st.st_mode)) return {Error::Kind::Denied, "is not a folder"};
    DIR* dir = opendir(path.c_str());
    if (!dir) return Fail("cannot be read");
    closedir(dir);
    return {};
}

bool Paths::MoveFolderOnce(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec) || fs::exists(to, ec)) return false;
    if (!MakePrivateFolder(fs::path(to).parent_path().string()).Ok()) return false;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Another file system: copy, and remove the old one only when the copy is whole.
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    fs::remove_all(from, ec);
    return true;
}

}  // namespace engine::platform
