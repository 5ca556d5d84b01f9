// One game a browser profile: before the game starts the page takes the Web Lock
// "quorna-storage", or where a browser has no Web Locks a lease it renews in localStorage
// (web/site/pre.js), and holds it while it lives; the browser lets it go with the tab. Here the
// game only learns what the page got, since either is granted asynchronously.
#include "engine/platform/InstanceLock.h"

#include <emscripten.h>

#include <cstdio>

namespace engine::platform {
namespace {

// 1 held by this page, 0 held by another tab, -1 the browser can keep neither a lock nor a lease.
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
            // A browser with neither has no localStorage, and so as a rule no IndexedDB for the
            // game either: there is no stored progress two tabs could undo, and refusing would
            // only keep the player from the game.
            std::fprintf(stderr,
                         "quorna: this browser can keep no lock on %s: a second tab would not "
                         "be refused\n",
                         folder.c_str());
            lock = std::make_unique<PageLock>();
            return {};
    }
}

}  // namespace engine::platform
