/*
 * Keeps the process-wide settings in one static AppState and derives the player's folders, the
 * content folder, the platform and the quit flag from it. A folder given to SetPersistentDataPath
 * takes the place of the data, cache and state folders alike. OpenURL checks a link, starts
 * xdg-open and leaves a detached thread to reap it.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Folders.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; it passes our environment on to xdg-open.
extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string persistentPath;
    // Kept apart from the path, because PersistentDataPath also stores the default there, so a
    // non-empty path does not mean one was chosen.
    bool persistentPathSet = false;
    bool cacheMoved = false;
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    bool urlLogsOnly = false;
};

AppState& S() {
    static AppState s;
    return s;
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Falls back to the working directory when the link cannot be read.
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace

std::string Application::PersistentDataPath() {
    AppState& s = S();
    if (s.persistentPath.empty()) s.persistentPath = Folders::DataHome();
    Folders::MakePrivate(s.persistentPath);
    return s.persistentPath;
}

std::string Application::CachePath() {
    AppState& s = S();
    if (s.persistentPathSet) return PersistentDataPath();
    std::string cache = Folders::CacheHome();
    // The flag is set before the move is tried, so a run tries it once whatever the outcome.
    if (!s.cacheMoved) {
        // Earlier versions kept downloaded packages beside the save; they move over once.
        s.cacheMoved = true;
        if (Folders::MoveOnce(Folders::DataHome() + "/AssetBundles", cache + "/AssetBundles")) {
            Log::Info("moved the package cache to " + cache);
        }
    }
    Folders::MakePrivate(cache);
    return cache;
}

std::string Application::StatePath() {
    if (S().persistentPathSet) return PersistentDataPath();
    std::string state = Folders::StateHome();
    Folders::MakePrivate(state);
    return state;
}

std::string Application::DataPath() {
    AppState& s = S();
    if (s.dataPath.empty()) {
        // Installed, the data sits in PREFIX/share/quorna beside PREFIX/bin; in the build tree it
        // is the data folder beside the executable.
        std::error_code ec;
        // An executable in /usr/bin gives /usr/share/quorna.
        std::filesystem::path installed =
            std::filesystem::path(ExecutableDir()).parent_path() / "share" / "quorna";
        // Looks for the packages inside, so a share folder without them does not count as
        // installed.
        s.dataPath = std::filesystem::is_directory(installed / "AssetBundles", ec)
                         ? installed.lexically_normal().string()
                         : ExecutableDir() + "/data";
    }
    return s.dataPath;
}

RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPersistentDataPath(const std::string& path) {
    S().persistentPath = path;
    // An empty path returns to the default folders.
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
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    if (url.size() > 2048) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("refused to open a link that is not a plain http(s) address");
        return false;
    }
    Log::Info("open url " + url);
    // Comes after the check, so headless runs refuse the same links.
    if (S().urlLogsOnly) return true;
    // xdg-open gets the link as its single argument; no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    // Zero means only that the process started, not that a browser opened.
    if (rc != 0) {
        Log::Error("could not start xdg-open to open a link");
        return false;
    }
    // Reap it off the main thread, so the frame never waits for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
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

void Application::PinLocalTimeZone() {
    if (std::getenv("TZ")) return;
    // The leading colon makes glibc take the rest as a file path.
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
}

}  // namespace engine
