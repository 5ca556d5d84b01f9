/*
 * Keeps the process-wide settings in one record and answers from it. Setters store overrides
 * there, and the getters read it at each call, falling back on the platform layer where nothing
 * was set. A setter therefore takes effect from the next call on, so overrides belong before the
 * first use of a folder. Nothing locks the record; calls from several threads need ordering by the
 * caller.
 */
#include "engine/core/Application.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/System.h"

namespace engine {
namespace {

struct AppState {
    std::string persistentPath;
    // Kept apart from the string because PersistentDataPath also stores the default there; a
    // non-empty path alone does not mean an override.
    bool persistentPathSet = false;
    bool cacheMoved = false;
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    bool urlLogsOnly = false;
    std::optional<Application::LocalDate> today;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
AppState& S() {
    static AppState s;
    return s;
}

}  // namespace

std::string Application::PersistentDataPath() {
    AppState& s = S();
    if (s.persistentPath.empty()) s.persistentPath = platform::Paths::DataHome();
    platform::Paths::MakePrivateFolder(s.persistentPath);
    return s.persistentPath;
}

std::string Application::CachePath() {
    AppState& s = S();
    if (s.persistentPathSet) return PersistentDataPath();
    std::string cache = platform::Paths::CacheHome();
    // The flag goes up before the move and whatever its outcome, so a failed move is not tried
    // again in this process.
    if (!s.cacheMoved) {
        // Earlier versions kept downloaded packages beside the save; they move over once.
        s.cacheMoved = true;
        if (platform::Paths::MoveFolderOnce(platform::Paths::DataHome() + "/AssetBundles",
                                            cache + "/AssetBundles")) {
            Log::Info("moved the package cache to " + cache);
        }
    }
    platform::Paths::MakePrivateFolder(cache);
    return cache;
}

std::string Application::StatePath() {
    if (S().persistentPathSet) return PersistentDataPath();
    std::string state = platform::Paths::StateHome();
    platform::Paths::MakePrivateFolder(state);
    return state;
}

std::string Application::DataPath() {
    AppState& s = S();
    if (s.dataPath.empty()) {
        // Installed, the data sits in PREFIX/share/quorna beside PREFIX/bin; in the build tree it
        // is the data folder beside the executable.
        const std::string program = platform::Paths::ProgramFolder();
        std::filesystem::path installed =
            std::filesystem::path(program).parent_path() / "share" / "quorna";
        // With the program in /opt/g/bin this tests /opt/g/share/quorna/AssetBundles; without that
        // folder the answer is /opt/g/bin/data. The choice is kept until SetDataPath replaces it,
        // and an empty path there makes it be worked out anew.
        s.dataPath = platform::Paths::IsFolder((installed / "AssetBundles").string())
                         ? installed.lexically_normal().string()
                         : program + "/data";
    }
    return s.dataPath;
}

RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPersistentDataPath(const std::string& path) {
    S().persistentPath = path;
    // An empty path drops the override, and the default folders apply again.
    S().persistentPathSet = !path.empty();
}
void Application::SetDataPath(const std::string& path) {
    S().dataPath = path;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}
void Application::SetOpenUrlLogsOnly(bool logsOnly) {
    S().urlLogsOnly = logsOnly;
}

bool Application::IsSafeUrl(const std::string& url) {
    return platform::System::IsSafeLink(url);
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("refused to open a link that is not a plain http(s) address");
        return false;
    }
    Log::Info("open url " + url);
    // Comes after the link check, so headless runs refuse the same links.
    if (S().urlLogsOnly) return true;
    if (platform::Error e = platform::System::OpenLink(url); !e.Ok()) {
        Log::Error(e.Text());
        return false;
    }
    return true;
}

void Application::Quit() {
    S().quit = true;
}
bool Application::IsQuitRequested() {
    return S().quit;
}
void Application::ResetQuit() {
    S().quit = false;
}

Application::LocalDate Application::Today() {
    // Without a set date the system is asked at each call.
    return S().today ? *S().today : platform::System::Today();
}

void Application::SetToday(std::optional<LocalDate> date) {
    S().today = date;
}

void Application::PinLocalTimeZone() {
    platform::System::PinLocalTimeZone();
}

}  // namespace engine
