// One game a browser profile: the page asks for the Web Lock "quorna-storage" before the game
// starts (shell.js) and holds it while it lives; the browser lets it go with the tab. Here the
// game only learns what the page got, since the lock is granted asynchronously.
#include "engine/platform/InstanceLock.h"

#include <emscripten.h>

namespace engine::platform {
namespace {

// 1 held by this page, 0 held by another tab, -1 the browser has no Web Locks.
EM_JS(int, quorna_storage_lock, (), {
    const state = Module.quornaStorageLock;
    return state === 'held' ? 1 : state === 'busy' ? 0 : -1;
});

class PageLock : public InstanceLock {};

}  // namespace

Error InstanceLock::Take(const std::string& folder, std::unique_ptr<InstanceLock>& lock) {
    switch (quorna_storage_lock()) {
        case 1:
            lock = std::make_unique<PageLock>();
            return {};
        case 0:
            return {Error::Kind::Busy, "the game is open in another tab of this browser"};
        default:
            return {Error::Kind::Unsupported, "this browser cannot lock " + folder};
    }
}

}  // namespace engine::platform
