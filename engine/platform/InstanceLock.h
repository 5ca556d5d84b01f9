// One game a data folder: a second run on the same folder would write the same files and each
// would lose the other's progress, so the game takes this lock at start and a second run stops
// there. The lock goes with the process, however it ends. On the desktop it is an advisory lock
// on a ".lock" file in the folder (never removed); in the browser, the page's storage lock.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Error.h"

namespace engine::platform {

class InstanceLock {
public:
    // Locks `folder` into `lock`. Busy when another process holds it. Any other failure (the
    // lock cannot be taken at all: a directory, a link, or a file we may not open stands where
    // the desktop's lock file goes) means nothing says no other game is on the folder, and the
    // caller must not go on.
    static Error Take(const std::string& folder, std::unique_ptr<InstanceLock>& lock);
    virtual ~InstanceLock() = default;

protected:
    InstanceLock() = default;
};

}  // namespace engine::platform
