// Where the desktop expects a game's files (the XDG base directories: data, cache, state, and the
// user's pictures folder), made private when created, and the check that a folder named on the
// command line can hold the player's data. Application and the game's main use it.
#pragma once

#include <string>

namespace engine {

class Folders {
public:
    // $XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_STATE_HOME (each ignored unless absolute, as the XDG
    // rules say), else ~/.local/share, ~/.cache, ~/.local/state; with "/quorna" appended.
    static std::string DataHome();
    static std::string CacheHome();
    static std::string StateHome();
    // XDG_PICTURES_DIR from the user's user-dirs.dirs, else ~/Pictures.
    static std::string Pictures();

    // Creates `path` and any missing parent, each new one readable by its owner alone (0700).
    static bool MakePrivate(const std::string& path);

    // Why `path` cannot hold the player's data (it is a file, cannot be listed, cannot be written
    // to), or empty when it can. A missing folder is created first; one that cannot be is
    // refused too.
    static std::string ProblemAsDataFolder(const std::string& path);
    // Why `path` cannot be read as the game's content folder, or empty.
    static std::string ProblemAsContentFolder(const std::string& path);

    // Moves the folder `from` to `to` when `from` exists and `to` does not (a rename, else a
    // copy and a removal). Returns whether anything was moved.
    static bool MoveOnce(const std::string& from, const std::string& to);
};

}  // namespace engine
