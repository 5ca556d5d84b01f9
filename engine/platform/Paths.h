// Where this platform keeps a game's files: the player's data, the download cache, the run log,
// the pictures folder and the program's own folder; folders made private when created, and the
// checks that a folder named on the command line can serve. Application and the game's main
// use it. On the desktop these are the XDG base directories; in the browser, folders of the
// page's persistent storage.
#pragma once

#include <string>

#include "engine/platform/Error.h"

namespace engine::platform {

class Paths {
public:
    // The game's folder for each kind of file, "quorna" under the platform's base folder for
    // it. Not created here.
    static std::string DataHome();
    static std::string CacheHome();
    static std::string StateHome();
    // The player's pictures folder (screenshots go there).
    static std::string Pictures();
    // The folder the running program was started from; "." when it cannot be told.
    static std::string ProgramFolder();

    // Creates `path` and any missing parent, each new one readable by its owner alone.
    static Error MakePrivateFolder(const std::string& path);
    static bool IsFolder(const std::string& path);

    // Why `path` cannot hold the player's data (a file, not readable, read-only), as an error
    // whose text finishes the sentence "--data-dir DIR ..."; a missing folder is created first.
    static Error CheckDataFolder(const std::string& path);
    // The same for a folder the game's content is read from (never created).
    static Error CheckContentFolder(const std::string& path);

    // Moves the folder `from` to `to` when `from` exists and `to` does not (a rename, else a
    // copy and a removal). Returns whether anything was moved.
    static bool MoveFolderOnce(const std::string& from, const std::string& to);
};

}  // namespace engine::platform
