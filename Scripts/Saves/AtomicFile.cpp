/*
 * Reads whole files and swaps in whole new ones through POSIX calls. Replace writes a temporary
 * neighbour, flushes it, renames it and then flushes the folder, in that order, so unflushed bytes
 * never get the real name. KeepCopy and KeepAside try a hard link first and fall back to Read plus
 * Replace. Such a link stays a good copy only because Replace puts a new file under the name;
 * writing into the old file in place would change the copy too.
 */
#include "Scripts/Saves/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno, so call it before any cleanup such as close or unlink that could overwrite the
// cause.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// "/a/save" gives "/a", "/save" gives "/", and a bare "save" gives ".", so there is always a
// folder to open.
std::string Folder(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round continues at `done`; an interrupted
        // call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The rename itself only lasts once the folder's entry is on disk; a folder that cannot be
// flushed leaves the new name as unsure as a file that could not be.
bool SyncFolder(const std::string& path) {
    int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool ok = ::fsync(dir) == 0;
    // close may change errno, and Replace reads it after a failed flush.
    int saved = errno;
    ::close(dir);
    errno = saved;
    return ok;
}

}  // namespace

bool AtomicFile::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool AtomicFile::Missing(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    struct stat st;
    // The size is only a hint for the allocation. The loop below reads until the end, so a file
    // whose size differs still comes back whole, and an empty one gives an empty vector, not
    // nullopt.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(size_t(st.st_size));
    uint8_t chunk[16384];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

bool AtomicFile::Replace(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error, int* code, bool* renamed) {
    if (renamed) *renamed = false;
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (code) *code = errno;
        error = Reason("cannot create", tmp);
        return false;
    }
    int failed = 0;
    bool ok = WriteAll(fd, bytes);
    // A short write with no error set is the disk running out.
    if (!ok) failed = errno ? errno : ENOSPC;
    if (!ok) error = Reason("cannot write", tmp);
    if (ok && ::fsync(fd) != 0) {
        failed = errno;
        error = Reason("cannot flush", tmp);
        ok = false;
    }
    // A close error counts only when nothing failed earlier, so the first cause stays in `failed`
    // and `error`.
    if (::close(fd) != 0 && ok) {
        failed = errno;
        error = Reason("cannot close", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        failed = errno;
        error = Reason("cannot rename over", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        if (code) *code = failed;
        return false;
    }
    // Set before the folder flush, so a caller can tell a failure after the rename from one that
    // left the old file in place.
    if (renamed) *renamed = true;
    if (!SyncFolder(path)) {
        if (code) *code = errno;
        error = Reason("cannot flush the folder of", path);
        return false;
    }
    return true;
}

bool AtomicFile::RemoveLeftover(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool AtomicFile::KeepCopy(const std::string& path, const std::string& copyPath,
                          std::string& error) {
    // A second link costs no copy and is as atomic as the rename that puts it in place.
    std::string tmp = copyPath + ".tmp";
    // A leftover there may be a second link to the save itself: writing the copy through it
    // would truncate the save.
    if (!RemoveLeftover(tmp)) {
        error = Reason("cannot remove the leftover", tmp);
        return false;
    }
    if (::link(path.c_str(), tmp.c_str()) == 0) {
        // When `copyPath` is already a link to the same file, rename reports success and leaves
        // both names, so `tmp` can remain until the next call removes it.
        if (::rename(tmp.c_str(), copyPath.c_str()) == 0) return true;
        error = Reason("cannot rename over", copyPath);
        ::unlink(tmp.c_str());
        return false;
    }
    auto bytes = Read(path, error);
    return bytes && Replace(copyPath, *bytes, error);
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    // With suffix ".bad" the names tried are save.bad1, save.bad2 and so on up to 999; when all
    // are taken the result is empty.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + suffix + std::to_string(n);
        if (Exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return {};
        SyncFolder(path);
        return aside;
    }
    return {};
}

std::string AtomicFile::KeepAside(const std::string& path, const std::string& suffix) {
    std::string error;
    // A failed read does not end the call: the link below needs no bytes, only the comparison and
    // the copy do.
    auto bytes = Read(path, error);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + suffix + std::to_string(n);
        if (Exists(aside)) {
            if (bytes && Read(aside, error) == bytes) return aside;
            continue;
        }
        if (::link(path.c_str(), aside.c_str()) == 0) {
            SyncFolder(path);
            return aside;
        }
        // No second links on this file system: a copy of its own.
        if (bytes && Replace(aside, *bytes, error)) return aside;
        return {};
    }
    return {};
}
