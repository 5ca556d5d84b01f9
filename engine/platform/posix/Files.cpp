// Whole files with POSIX calls: a replacement is written beside the old file, flushed, renamed
// over it and its folder flushed, so a crash at any moment leaves the old or the new file.
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/posix/Errno.h"

namespace engine::platform {
namespace {

using posix::ErrnoError;

// Anything at all there, a dangling link too.
bool Taken(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string Folder(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write with no error set is the disk running out.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A rename only lasts once the folder's entry is on disk; a folder that cannot be flushed
// leaves the new name as unsure as a file that could not be.
Error SyncFolder(const std::string& path) {
    int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return ErrnoError("cannot open the folder of " + path);
    Error result;
    if (::fsync(dir) != 0) result = ErrnoError("cannot flush the folder of " + path);
    if (::close(dir) != 0 && result.Ok()) result = ErrnoError("cannot flush the folder of " + path);
    return result;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::Missing(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

int64_t Files::Size(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

bool Files::IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Error Files::Read(const std::string& path, std::vector<uint8_t>& bytes, uint64_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that a pipe put there cannot hold the frame.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoError("cannot open " + path);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        Error e = ErrnoError("cannot look at " + path);
        ::close(fd);
        return e;
    }
    if (!S_ISREG(st.st_mode) || uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return {Error::Kind::Damaged,
                S_ISREG(st.st_mode)
                    ? path + " is " + std::to_string(st.st_size) + " bytes, more than it may be"
                    : path + " is not a file"};
    }
    if (st.st_size > 0) bytes.reserve(size_t(st.st_size));
    uint8_t chunk[16384];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Error e = ErrnoError("cannot read " + path);
            ::close(fd);
            bytes.clear();
            return e;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > maxBytes) {
            ::close(fd);
            bytes.clear();
            return {Error::Kind::Damaged,
                    path + " grew past " + std::to_string(maxBytes) + " bytes"};
        }
    }
    ::close(fd);
    return {};
}

Error Files::OpenForReading(const std::string& path, std::FILE*& file, uint64_t& size) {
    file = nullptr;
    size = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoError("cannot open " + path);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {Error::Kind::Damaged, path + " is not a regular file"};
    }
    file = ::fdopen(fd, "rb");
    if (!file) {
        Error e = ErrnoError("cannot read " + path);
        ::close(fd);
        return e;
    }
    size = uint64_t(st.st_size);
    return {};
}

Error Files::Replace(const std::string& path, std::span<const uint8_t> bytes, bool* inPlace) {
    if (inPlace) *inPlace = false;
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoError("cannot create " + tmp);
    Error failed;
    if (!WriteAll(fd, bytes.data(), bytes.size())) failed = ErrnoError("cannot write " + tmp);
    if (failed.Ok() && ::fsync(fd) != 0) failed = ErrnoError("cannot flush " + tmp);
    // A close can be the first to report that the data never reached the disk.
    if (::close(fd) != 0 && failed.Ok()) failed = ErrnoError("cannot close " + tmp);
    if (failed.Ok() && ::rename(tmp.c_str(), path.c_str()) != 0)
        failed = ErrnoError("cannot rename over " + path);
    if (!failed.Ok()) {
        ::unlink(tmp.c_str());
        return failed;
    }
    if (inPlace) *inPlace = true;
    return SyncFolder(path);
}

Error Files::Replace(const std::string& path, const std::string& text) {
    return Replace(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Error Files::KeepCopy(const std::string& path, const std::string& copyPath) {
    // A second link costs no copy and is as atomic as the rename that puts it in place.
    const std::string tmp = copyPath + ".tmp";
    // A leftover there may be a second link to the file itself: writing the copy through it
    // would truncate the file.
    if (Error e = RemoveFile(tmp); !e.Ok()) return e;
    if (::link(path.c_str(), tmp.c_str()) == 0) {
        if (::rename(tmp.c_str(), copyPath.c_str()) == 0) return SyncFolder(copyPath);
        Error e = ErrnoError("cannot rename over " + copyPath);
        ::unlink(tmp.c_str());
        return e;
    }
    std::vector<uint8_t> bytes;
    if (Error e = Read(path, bytes); !e.Ok()) return e;
    return Replace(copyPath, bytes);
}

Error Files::MoveAside(const std::string& path, const std::string& suffix, std::string& aside) {
    aside.clear();
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + suffix + std::to_string(n);
        if (Taken(name)) continue;
        if (::rename(path.c_str(), name.c_str()) != 0) return ErrnoError("cannot move " + path);
        aside = name;
        return SyncFolder(path);
    }
    return {Error::Kind::Busy, "no free name beside " + path};
}

Error Files::KeepAside(const std::string& path, const std::string& suffix, std::string& aside) {
    aside.clear();
    std::vector<uint8_t> bytes, other;
    const bool read = Read(path, bytes).Ok();
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + suffix + std::to_string(n);
        if (Taken(name)) {
            if (read && Read(name, other).Ok() && other == bytes) {
                aside = name;
                return {};
            }
            continue;
        }
        if (::link(path.c_str(), name.c_str()) == 0) {
            aside = name;
            return SyncFolder(path);
        }
        // No second links on this file system: a copy of its own.
        if (!read) return ErrnoError("cannot keep " + path);
        Error e = Replace(name, bytes);
        if (e.Ok()) aside = name;
        return e;
    }
    return {Error::Kind::Busy, "no free name beside " + path};
}

Error Files::Append(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoError("cannot open " + path);
    Error e;
    if (!WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        e = ErrnoError("cannot write " + path);
    if (::close(fd) != 0 && e.Ok()) e = ErrnoError("cannot close " + path);
    return e;
}

Error Files::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoError("cannot move " + from);
    return {};
}

Error Files::Remove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) return {posix::KindOf(ec.value()), "cannot remove " + path + ": " + ec.message()};
    return {};
}

Error Files::RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return ErrnoError("cannot remove the leftover " + path);
}

void Files::Commit(std::function<void(const Error&)> done) {
    // Every replacement was durable when it returned.
    if (done) done(Error{});
}

}  // namespace engine::platform
