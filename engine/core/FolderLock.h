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

    // Locks `folder` (through a ".lock" file in it, never removed). HeldElsewhere when another
    // process holds it; Failed (with the reason in `error`) when the lock file cannot be made,
    // in which case the caller may go on unlocked.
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
