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
    // Locks `folder` into `lock`. Busy when another process holds it; another failure (the lock
    // file cannot be made) leaves the caller free to go on unlocked.
    static Error Take(const std::string& folder, std::unique_ptr<InstanceLock>& lock);
    virtual ~InstanceLock() = default;

protected:
    InstanceLock() = default;
};

}  // namespace engine::platform
