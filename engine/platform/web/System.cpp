// The browser's system services: links open in a new tab, and there is no environment.
#include "engine/platform/System.h"

#include <emscripten.h>

#include <ctime>

namespace engine::platform {
namespace {

// False when the page may not open tabs. With noopener the browser hands back null even when
// the tab opened, so only an exception tells.
EM_JS(int, quorna_open_link, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

std::string System::PlatformName() {
    return "web";
}

bool System::IsSafeLink(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    }
    return true;
}

Error System::OpenLink(const std::string& url) {
    if (!IsSafeLink(url)) return Error(Error::Kind::Denied, "not a plain http(s) link: " + url);
    if (!quorna_open_link(url.c_str())) {
        return Error(Error::Kind::Denied, "the browser did not open " + url);
    }
    return {};
}

std::optional<std::string> System::Setting(const std::string&) {
    return std::nullopt;
}

void System::PinLocalTimeZone() {}

System::LocalDate System::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine::platform
