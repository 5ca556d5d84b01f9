/*
 * Takes the game from its options to an exit code: registers the scenes, loads the first one,
 * prepares an optional script and hands the frames to the host. The first scene is built before
 * the script is read, so a malformed script ends the run after loading but before any frame from
 * the host.
 */
#include "Scenes/GameStart.h"

#include <cstdio>
#include <optional>

#include "Scenes/GameScenes.h"
#include "Scripts/LevelDirectStart.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/HostedGame.h"
#include "engine/runtime/ScriptDriver.h"

int StartGame(engine::GameRunner& game, engine::platform::Host& host,
              const GameStartOptions& options) {
    // One line that says where this run reads and writes, for the log a player may send us.
    engine::Log::Info("quorna " + engine::CommandLine::Version() + ": data " +
                      engine::Application::PersistentDataPath() + ", cache " +
                      engine::Application::CachePath() + ", content " +
                      engine::Application::DataPath() + ", sound " +
                      engine::Audio::Backend().Name());
    game.Register(RegisterGameScenes);
    // Has to be set before LoadScene, since the builder of scene 1 reads it while the scene is
    // made. Level 0 is valid, so the tests are for >= 0.
    LevelDirectStart::requestedLevel = options.level;
    const int firstScene = options.level >= 0 ? 1 : 0;
    if (!game.LoadScene(firstScene)) {
        std::fprintf(stderr, "quorna: the game has no scene %d\n", firstScene);
        return 1;
    }
    // Cleared so that a later load of scene 1 shows no direct start.
    LevelDirectStart::requestedLevel = -1;

    // A malformed script is refused before any of its lines runs.
    std::optional<engine::ScriptDriver> script;
    if (!options.script.empty()) {
        std::string message;
        auto commands = engine::ScriptDriver::Load(options.script, message);
        if (!commands) {
            std::fprintf(stderr, "quorna: %s: %s\n", options.script.c_str(), message.c_str());
            return engine::ScriptDriver::kMalformed;
        }
        script.emplace(game, std::move(*commands));
    }

    // A script overrides the frame limit: with a script and frames = 100, -1 is passed. The driver
    // is declared before hosted and so outlives the pointer given to it.
    engine::HostedGame hosted(game, script ? &*script : nullptr, script ? -1 : options.frames);
    if (options.firstPicture) hosted.StopAtFirstPicture();
    const int code = host.Run(hosted);
    if (script && code != engine::ScriptDriver::kOk) {
        std::fprintf(stderr, "quorna: %s: %s\n", options.script.c_str(), script->Message().c_str());
    }
    return code;
}
