/*
 * Arm() stores one fault in file-wide state, and rename() checks each call against it, counting
 * those onto the armed name and acting on the nth. A folder-flush fault takes two steps: rename()
 * sets a flag that the next fsync() of a folder uses up.
 */
#include "FileFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace filefaults {
namespace {

std::optional<Fault> armed;
int seen = 0;
bool failing = false;
bool failNextFolderSync = false;

std::string NameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string FolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path)) : ".";
}

// Goes through renameat() because calling rename() here would re-enter the replacement below
// without end.
int RealRename(const char* from, const char* to) {
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

}  // namespace

void Arm(const Fault& fault) {
    armed = fault;
    seen = 0;
    failing = false;
    failNextFolderSync = false;
}

void Disarm() {
    armed.reset();
    failing = false;
    failNextFolderSync = false;
}

}  // namespace filefaults

using namespace filefaults;

extern "C" int rename(const char* from, const char* to) {
    if (!armed || NameOf(to) != armed->onto) return RealRename(from, to);
    // With nth = 2 the first match passes, the second acts and the third passes again, unless
    // FailRename has set failing.
    if (failing || ++seen != armed->nth) {
        if (!failing) return RealRename(from, to);
        errno = EIO;
        return -1;
    }
    switch (armed->act) {
        case Act::KillBefore:
            // _exit() skips stdio's own flushing, so buffered output would be lost.
            std::fflush(nullptr);
            ::_exit(kKilled);
        case Act::KillAfter:
            RealRename(from, to);
            ::_exit(kKilled);
        case Act::FailRename:
            failing = true;
            errno = EIO;
            return -1;
        case Act::FullAfter: {
            int r = RealRename(from, to);
            // The link outlives Disarm(); the test removes it itself.
            std::string tmp = FolderOf(to) + "/" + armed->other + ".tmp";
            ::unlink(tmp.c_str());
            if (::symlink("/dev/full", tmp.c_str()) != 0) std::perror("symlink");
            return r;
        }
        case Act::FailFolderSync:
            failNextFolderSync = true;
            return RealRename(from, to);
    }
    return RealRename(from, to);
}

extern "C" int fsync(int fd) {
    struct stat st;
    // Flushes of ordinary files leave the flag set for the folder's.
    if (failNextFolderSync && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        failNextFolderSync = false;
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}
