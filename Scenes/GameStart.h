// The start of the game that every platform's main shares: the line in the log that says where
// this run reads and writes, the scenes, the first scene (or a level straight away), and then
// the frames on the platform's host: the player's, a script's, or a fixed number. A main does its
// own platform's policy first (options, folders, the lock, the log), installs the store, advert
// and audio backends and makes the runner.
#pragma once

#include <string>

namespace engine {
class GameRunner;
namespace platform {
class Host;
}
}  // namespace engine

struct GameStartOptions {
    // Open this level (from 0) straight away; -1: the language screen.
    int level = -1;
    // Play this automation script and end with its result.
    std::string script;
    // Without a script: stop after this many frames; -1: when the player quits.
    int frames = -1;
    // In a window: quit once the first screen is shown whole (how long the start takes).
    bool firstPicture = false;
};

// The program's exit code: 0 when the game quit, the script's result, 1 when the game cannot
// start.
int StartGame(engine::GameRunner& game, engine::platform::Host& host,
              const GameStartOptions& options);
