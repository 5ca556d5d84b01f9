// Links open with xdg-open, started without a shell and reaped off the main thread; settings
// come from the environment.
#include "engine/platform/System.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <thread>

extern char** environ;

namespace engine::platform {

std::string System::PlatformName() {
    return "linux";
}

bool System::IsSafeLink(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    if (url.size() > 2048) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    }
    return true;
}

Error System::OpenLink(const std::string& url) {
    if (!IsSafeLink(url)) {
        return {Error::Kind::Denied, "refused to open a link that is not a plain http(s) address"};
    }
    // xdg-open gets the link as its single argument; no shell ever sees it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) return {Error::Kind::NotFound, "could not start xdg-open to open a link"};
    // Reaped off the main thread, so the frame never waits for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return {};
}

std::optional<std::string> System::Setting(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// libzip turns every entry's time into local time; while TZ is unset glibc looks at
// /etc/localtime again on each such call. Naming that same file in TZ keeps the local time and
// reads it once.
void System::PinLocalTimeZone() {
    if (std::getenv("TZ")) return;
    setenv("TZ", ":/etc/localtime", 0);
    tzset();
}

System::LocalDate System::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine::platform
