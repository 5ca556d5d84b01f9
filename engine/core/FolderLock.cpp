#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::Result FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                    std::string& error) {
    const std::string path = folder + "/.lock";
    // A link there (dangling or not) would have us create or lock a file anywhere; a FIFO would
    // hold the open; neither is a lock of this folder.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int why = errno;
        error = "cannot open " + path + ": " +
                (why == ELOOP ? std::string("it is a symbolic link") : std::strerror(why));
        return Result::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + " is not a plain file";
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "cannot lock " + path + ": " + std::strerror(why);
        return Result::Failed;
    }
    lock.reset(new FolderLock(fd));
    return Result::Taken;
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace engine
