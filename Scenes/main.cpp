// quorna: the game on the desktop. This is the desktop's policy (its options, the player's
// folders, the one-game-a-folder lock, the run log, the backends: SDL2_mixer, the desktop store,
// the house adverts); the rest of the start is shared with every platform (StartGame). It opens
// scene 0 and runs until the player quits; with --headless it runs without a window on the fixed
// clock, and with --script it plays an automation script and exits with its result (0 passed, 3 a
// line failed, 2 a malformed script).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Scenes/GameStart.h"
#include "Scripts/ADS/HouseAdverts.h"
#include "Scripts/DailyStreak.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Paths.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/runtime/GameRunner.h"

namespace {

struct Settings {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string contentDir;
    std::string logFile;
    std::optional<uint64_t> seed;
    int frames = -1;          // headless without a script: stop after this many frames
    int level = -1;           // open this level straight away (authors trying a level)
    bool firstFrame = false;  // quit once the window shows its first screen whole
};

// The run log in the state folder keeps the last runs of a player who may send it to us.
constexpr uintmax_t kRunLogBytes = 256 * 1024;

engine::CommandLine Options(Settings& s) {
    engine::CommandLine cl("quorna", "[options]", "The word-puzzle game.");
    auto text = [](std::string& target) {
        return [&target](const std::string& v) {
            target = v;
            return !v.empty();
        };
    };
    auto number = [](uint64_t max, auto store) {
        return [max, store](const std::string& v) {
            uint64_t n;
            if (!engine::CommandLine::ParseNumber(v, max, n)) return false;
            store(n);
            return true;
        };
    };
    cl.AddFlag("headless", "no window; the fixed 1/60 s clock", s.headless);
    cl.AddFlag("first-frame",
               "quit once the window shows its first screen, saying when (start-up timing)",
               s.firstFrame);
    cl.Add("script", "FILE", "run an automation script and exit with its result", text(s.script));
    cl.Add("data-dir", "DIR", "the player's data (save, settings, package cache)", text(s.dataDir));
    cl.Add("content-dir", "DIR", "where level packages, sounds and icons are read from",
           text(s.contentDir));
    cl.Add("content-server", "URL", "fetch level packages from this server instead",
           [](const std::string& v) {
               if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
               engine::PackageDelivery::SetServerUrl(v);
               return true;
           });
    cl.Add("seed", "N", "seed of the random generator",
           number(UINT64_MAX, [&s](uint64_t n) { s.seed = n; }));
    cl.Add("log", "FILE", "also write the log to FILE", text(s.logFile));
    cl.Add("frames", "N", "headless without a script: stop after N frames",
           number(1000000000, [&s](uint64_t n) { s.frames = int(n); }));
    cl.Add("level", "N", "open level N (from 0) straight away, in the saved language",
           number(100000, [&s](uint64_t n) { s.level = int(n); }));
    cl.Add("date", "YYYY-MM-DD", "play as if the local date were this one (the daily puzzle)",
           [](const std::string& v) {
               auto date = DailyStreak::ParseDate(v);
               if (!date) return false;
               engine::Application::SetToday(*date);
               return true;
           });
    return cl;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    engine::CommandLine commandLine = Options(settings);
    if (auto code = commandLine.Parse(argc, argv)) return *code;
    if (!commandLine.Operands().empty()) {
        return commandLine.UsageError("unexpected argument " + commandLine.Operands()[0]);
    }
    if (settings.firstFrame && (settings.headless || !settings.script.empty())) {
        return commandLine.UsageError(
            "--first-frame times the windowed start; it goes with "
            "neither --headless nor --script");
    }
    // A folder that cannot work is refused here, not found out later by a player whose progress
    // was never saved.
    if (!settings.dataDir.empty()) {
        if (auto problem = engine::platform::Paths::CheckDataFolder(settings.dataDir);
            !problem.Ok()) {
            return commandLine.UsageError("--data-dir " + settings.dataDir + " " + problem.Text() +
                                          "; the game keeps the save there");
        }
        engine::Application::SetPersistentDataPath(settings.dataDir);
    }
    if (!settings.contentDir.empty()) {
        if (auto problem = engine::platform::Paths::CheckContentFolder(settings.contentDir);
            !problem.Ok()) {
            return commandLine.UsageError("--content-dir " + settings.contentDir + " " +
                                          problem.Text());
        }
    }
    if (!settings.logFile.empty()) {
        if (!engine::Log::SetFile(settings.logFile)) {
            std::fprintf(stderr, "quorna: cannot write the log file %s\n",
                         settings.logFile.c_str());
        }
    } else if (!settings.headless) {
        engine::Log::SetRotatingFile(engine::Application::StatePath() + "/quorna.log",
                                     kRunLogBytes);
    }

    // One game a data folder: before any window opens or any file is touched.
    std::unique_ptr<engine::platform::InstanceLock> dataLock;
    const auto locked =
        engine::platform::InstanceLock::Take(engine::Application::PersistentDataPath(), dataLock);
    if (locked.GetKind() == engine::platform::Error::Kind::Busy) {
        std::fprintf(stderr, "quorna: the game is already running with the data folder %s\n",
                     engine::Application::PersistentDataPath().c_str());
        return 1;
    }
    if (!locked.Ok()) {
        // Unlocked, a second game could be on the folder and the two would undo each other's
        // progress.
        std::fprintf(stderr,
                     "quorna: the data folder %s cannot be locked for this game (%s); the game "
                     "does not start, so that two games cannot overwrite each other's progress\n",
                     engine::Application::PersistentDataPath().c_str(), locked.Text().c_str());
        return 1;
    }

    // The desktop's backends: the sound device (a recorder headless; silent when there is none),
    // opened once the first frame is on screen, and the local test store.
    std::unique_ptr<engine::AudioBackend> sound;
    if (!settings.headless) sound = engine::MixerBackend::Deferred();
    engine::Audio::Use(std::move(sound));
    engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());

    using Kind = engine::GameRunner::RendererKind;
    engine::GameRunner::Options options;
    // Headless runs draw only when a script asks for a screenshot.
    options.renderer = settings.headless ? Kind::None : Kind::Window;
    // A script's "wait 1.5" is game time, window or not: on real time its frames would come back to
    // back with no time passing, and nothing timed would ever happen.
    options.fixedClock = settings.headless || !settings.script.empty();
    options.installedAudio = true;
    options.seed = settings.seed;
    options.dataDir = settings.dataDir;
    options.contentDir = settings.contentDir;
    if (!settings.headless) {
        options.windowIcon =
            (settings.contentDir.empty() ? engine::Application::DataPath() : settings.contentDir) +
            "/Icons/quorna.png";
        options.windowPlacementFile = engine::Application::StatePath() + "/window.txt";
    }
    engine::GameRunner game(options);
    if (!game.StartError().empty()) {
        std::fprintf(stderr, "quorna: %s\n", game.StartError().c_str());
        return 1;
    }
    // Declared after the runner, so the adverts go before the scene they are drawn in.
    const HouseAdvertsRun adverts = InstallHouseAdverts();

    GameStartOptions start;
    start.level = settings.level;
    start.script = settings.script;
    start.frames = settings.headless ? settings.frames : -1;
    start.firstPicture = settings.firstFrame;
    return StartGame(game, *engine::platform::MakeHost(), start);
}
