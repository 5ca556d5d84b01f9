// An advisory flock on ".lock" in the folder: the kernel lets it go with the process.
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/posix/Errno.h"

namespace engine::platform {
namespace {

class FileLock : public InstanceLock {
public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }

private:
    int fd_;
};

}  // namespace

Error InstanceLock::Take(const std::string& folder, std::unique_ptr<InstanceLock>& lock) {
    const std::string path = folder + "/.lock";
    // A link there (dangling or not) would have us create or lock a file anywhere; a FIFO would
    // hold the open; neither is a lock of this folder.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int why = errno;
        if (why == ELOOP)
            return {Error::Kind::Denied, "cannot open " + path + ": it is a symbolic link"};
        return posix::ErrnoError("cannot open " + path, why);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {Error::Kind::Damaged, path + " is not a plain file"};
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return {Error::Kind::Busy, path + " is held by another game"};
        return posix::ErrnoError("cannot lock " + path, why);
    }
    lock = std::make_unique<FileLock>(fd);
    return {};
}

}  // namespace engine::platform
