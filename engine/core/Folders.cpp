/*
 * Works out folders from environment variables and the home folder, and creates, checks or moves
 * them through system calls. The two checks return the end of a sentence about the path, or an
 * empty string for no problem; many of their messages read errno, so no other call should come
 * between a failure and Errno(). MakePrivate is the shared way to create folders:
 * ProblemAsDataFolder uses it for a missing folder, MoveOnce for the target's parent.
 */
#include "engine/core/Folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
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
    // With no absolute HOME either, the base is the current folder, so DataHome gives "./quorna".
    if (home.empty()) return ".";
    return home + "/" + fallbackUnderHome;
}

std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

std::string Folders::DataHome() {
    return XdgBase("XDG_DATA_HOME", ".local/share") + "/quorna";
}
std::string Folders::CacheHome() {
    return XdgBase("XDG_CACHE_HOME", ".cache") + "/quorna";
}
std::string Folders::StateHome() {
    return XdgBase("XDG_STATE_HOME", ".local/state") + "/quorna";
}

std::string Folders::Pictures() {
    std::string home = Home();
    std::string config = XdgBase("XDG_CONFIG_HOME", ".config");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // Cuts out what stands between the quotes: the key is 18 characters, so a 31-character
        // line ending in "$HOME/Photos" and its quote gives 31 - 18 - 1 = 12 characters.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The file names folders as "$HOME/..." or as an absolute path, nothing else.
        if (value.rfind("$HOME", 0) == 0 && !home.empty()) {
            value = home + value.substr(5);
        }
        // By the user-dirs convention, a folder set to the home folder itself is switched off, so
        // such a line is passed over.
        if (!value.empty() && value[0] == '/' && value != home && value != home + "/") {
            return value;
        }
    }
    return home.empty() ? "." : home + "/Pictures";
}

bool Folders::MakePrivate(const std::string& path) {
    if (path.empty()) return false;
    fs::path p = fs::path(path).lexically_normal();
    fs::path at;
    for (const auto& part : p) {
        at /= part;
        if (part.empty() || part == "/") continue;
        // A folder already there is accepted and keeps its permissions. EEXIST also comes back for
        // a plain file, which is why the whole path is checked with stat at the end.
        if (mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Folders::ProblemAsDataFolder(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return "cannot be reached: " + Errno();
        if (!MakePrivate(path)) return "does not exist and cannot be created: " + Errno();
        if (stat(path.c_str(), &st) != 0) return "cannot be reached: " + Errno();
    }
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    // The permission bits count even for a user whom the system would let through anyway: a
    // player who made the folder read-only does not want it written.
    if (st.st_uid == geteuid()) {
        if (!(st.st_mode & S_IRUSR) || !(st.st_mode & S_IXUSR)) return "cannot be read";
        if (!(st.st_mode & S_IWUSR)) return "is read-only";
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) return "cannot be read: " + Errno();
    closedir(dir);
    // Making a real file finds what the permission bits do not show, such as a read-only mount.
    // mkstemp fills in the X's, so the probe never lands on an existing file.
    std::string probe = path + "/.quorna-write-check-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0)
        return errno == EROFS || errno == EACCES || errno == EPERM
                   ? "is read-only: " + Errno()
                   : "cannot be written to: " + Errno();
    close(fd);
    unlink(probe.c_str());
    return {};
}

std::string Folders::ProblemAsContentFolder(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? "does not exist" : "cannot be reached: " + Errno();
    }
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    DIR* dir = opendir(path.c_str());
    if (!dir) return "cannot be read: " + Errno();
    closedir(dir);
    return {};
}

bool Folders::MoveOnce(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec) || fs::exists(to, ec)) return false;
    // rename needs the target's parent to exist. A `to` without any folder part has an empty
    // parent, which MakePrivate refuses, so nothing is moved.
    if (!MakePrivate(fs::path(to).parent_path().string())) return false;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Another file system: copy, and remove the old one only when the copy is whole.
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    // The copy is whole by now, so a failure to remove the old folder does not change the answer.
    fs::remove_all(from, ec);
    return true;
}

}  // namespace engine
