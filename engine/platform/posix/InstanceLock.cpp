// An advisory flock on ".lock" in the folder: the kernel lets it go with the process.
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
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
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return posix::ErrnoError("cannot open " + path);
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
