// An advisory lock on a folder for as long as the process holds it: a second run of the game on
// the same data folder would write the same temporary save file and each would lose the other's
// progress, so the game takes the lock at start and a second run stops there. The lock goes with
// the process, however it ends.
#pragma once

#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    // Locks `folder` through a ".lock" file in it (never removed), which must be a plain file of
    // the folder: a link is never followed. HeldElsewhere when another process holds it; Failed
    // (with the reason in `error`) when it cannot be taken at all (a directory, a link or a file
    // we may not open stands there), in which case nothing says no other game is on the folder
    // and the caller must not go on.
    static Result Take(const std::string& folder, std::unique_ptr<FolderLock>& lock,
                       std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
