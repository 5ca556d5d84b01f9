// quorna: the game. Opens scene 0 and runs the frame loop until the player quits; with --headless
// it runs without a window on the fixed clock, and with --script it plays an automation script and
// exits with its result (0 passed, 3 a line failed, 2 a malformed script).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scripts/LevelDirectStart.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/ScriptDriver.h"

namespace {

struct Settings {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string contentDir;
    std::string logFile;
    std::optional<uint64_t> seed;
    int frames = -1;  // headless without a script: stop after this many frames
    int level = -1;   // open this level straight away (authors trying a level)
};

bool ParseNumber(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    out = std::stoull(s);
    return true;
}

// One line an option: add new ones here.
struct Option {
    const char* name;
    const char* value;  // null: a flag without a value
    const char* help;
    std::function<bool(Settings&, const std::string&)> apply;
};

const Option kOptions[] = {
    {"--headless", nullptr, "no window; the fixed 1/60 s clock",
     [](Settings& s, const std::string&) { return s.headless = true; }},
    {"--script", "FILE", "run an automation script and exit with its result",
     [](Settings& s, const std::string& v) {
         s.script = v;
         return true;
     }},
    {"--data-dir", "DIR", "the player's data (the save file)",
     [](Settings& s, const std::string& v) {
         s.dataDir = v;
         return true;
     }},
    {"--content-dir", "DIR", "where level packages and sounds are read from",
     [](Settings& s, const std::string& v) {
         s.contentDir = v;
         return true;
     }},
    {"--content-server", "URL", "fetch level packages from this server instead of the data folder",
     [](Settings&, const std::string& v) {
         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
         engine::PackageDelivery::SetServerUrl(v);
         return true;
     }},
    {"--seed", "N", "seed of the random generator",
     [](Settings& s, const std::string& v) {
         uint64_t n;
         if (!ParseNumber(v, n)) return false;
         s.seed = n;
         return true;
     }},
    {"--log", "FILE", "also write the log to FILE",
     [](Settings& s, const std::string& v) {
         s.logFile = v;
         return true;
     }},
    {"--frames", "N", "headless without a script: stop after N frames",
     [](Settings& s, const std::string& v) {
         uint64_t n;
         if (!ParseNumber(v, n) || n > 1000000000) return false;
         s.frames = int(n);
         return true;
     }},
    {"--level", "N", "open level N (from 0) straight away, in the saved language",
     [](Settings& s, const std::string& v) {
         uint64_t n;
         if (!ParseNumber(v, n) || n > 100000) return false;
         s.level = int(n);
         return true;
     }},
};

void Usage(FILE* to) {
    std::fprintf(to, "usage: quorna [options]\n");
    for (const Option& o : kOptions) {
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        std::fprintf(to, "  %-22s %s\n", left.c_str(), o.help);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        const Option* opt = nullptr;
        for (const Option& o : kOptions) {
            if (a == o.name) opt = &o;
        }
        if (!opt) {
            std::fprintf(stderr, "quorna: unknown option %s\n", a.c_str());
            Usage(stderr);
            return 2;
        }
        std::string value;
        if (opt->value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quorna: %s needs %s\n", opt->name, opt->value);
                return 2;
            }
            value = argv[++i];
        }
        if (!opt->apply(settings, value)) {
            std::fprintf(stderr, "quorna: bad value for %s: %s\n", opt->name, value.c_str());
            return 2;
        }
    }
    if (!settings.logFile.empty() && !engine::Log::SetFile(settings.logFile)) {
        std::fprintf(stderr, "quorna: cannot write the log file %s\n", settings.logFile.c_str());
    }

    using Kind = engine::GameRunner::RendererKind;
    engine::GameRunner::Options options;
    // Headless runs draw only when a script asks for a screenshot.
    options.renderer = settings.headless ? Kind::None : Kind::Window;
    // A script's "wait 1.5" is game time, window or not: on real time its frames would come back to
    // back with no time passing, and nothing timed would ever happen.
    options.fixedClock = settings.headless || !settings.script.empty();
    options.realAudio = !settings.headless;
    options.seed = settings.seed;
    options.dataDir = settings.dataDir;
    options.contentDir = settings.contentDir;
    engine::GameRunner game(options);
    if (!game.StartError().empty()) {
        std::fprintf(stderr, "quorna: %s\n", game.StartError().c_str());
        return 1;
    }
    // One line that says where this run reads and writes, for the log a player may send us.
    engine::Log::Info("quorna: data " + engine::Application::PersistentDataPath() + ", content " +
                      engine::Application::DataPath() + ", sound " +
                      engine::Audio::Backend().Name());
    game.Register(RegisterGameScenes);
    LevelDirectStart::requestedLevel = settings.level;
    const int firstScene = settings.level >= 0 ? 1 : 0;
    if (!game.LoadScene(firstScene)) {
        std::fprintf(stderr, "quorna: the game has no scene %d\n", firstScene);
        return 1;
    }
    LevelDirectStart::requestedLevel = -1;

    if (!settings.script.empty()) {
        std::string message;
        int code = engine::ScriptDriver::RunFile(game, settings.script, message);
        if (code != engine::ScriptDriver::kOk) {
            std::fprintf(stderr, "quorna: %s: %s\n", settings.script.c_str(), message.c_str());
        }
        return code;
    }
    if (settings.headless && settings.frames >= 0) {
        game.Frames(settings.frames);
        return 0;
    }
    game.RunUntilQuit();
    return 0;
}
