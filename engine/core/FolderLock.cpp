/*
 * Holds an exclusive flock on a .lock file through one open descriptor, which the FolderLock owns;
 * closing it in the destructor lets the lock go.
 */
#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::Result FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                                    std::string& error) {
    const std::string path = folder + "/.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close may change errno, so the reason is kept before the descriptor is given up.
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
