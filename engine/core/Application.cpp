#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string persistentPath;
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quit = false;
    bool urlLogsOnly = false;
};

AppState& S() {
    static AppState s;
    return s;
}

std::string DefaultPersistentPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/quorna";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/quorna";
    }
    return ".quorna";
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace

std::string Application::PersistentDataPath() {
    AppState& s = S();
    if (s.persistentPath.empty()) s.persistentPath = DefaultPersistentPath();
    std::error_code ec;
    std::filesystem::create_directories(s.persistentPath, ec);
    return s.persistentPath;
}

std::string Application::DataPath() {
    AppState& s = S();
    if (s.dataPath.empty()) s.dataPath = ExecutableDir() + "/data";
    return s.dataPath;
}

RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPersistentDataPath(const std::string& path) {
    S().persistentPath = path;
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
    if (S().urlLogsOnly) return true;
    // xdg-open gets the link as its single argument; no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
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
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
}

}  // namespace engine
