// Between the browser's files and its host: which writes have not been synced to IndexedDB yet.
// Callers commit what must count as done; the host commits whatever a frame wrote besides, so
// nothing written stays in memory alone for longer than a frame.
#pragma once

namespace engine::platform::web {

// Whether anything was written since the last call (and forgets it).
bool TakeUnsyncedWrites();

}  // namespace engine::platform::web
