// The system's services that are not files: opening a link in the player's browser, the
// platform's name, the environment's settings, the local time zone and the local date.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/Error.h"

namespace engine::platform {

class System {
public:
    // "linux" on the desktop, "web" in the browser.
    static std::string PlatformName();

    // Opens an http(s) link in the player's browser, in a new tab or window. The link reaches the
    // opener as one argument, never through a shell; anything that is not a plain http(s) link is
    // refused (Denied). It returns once the opener has been started, without waiting for it.
    static Error OpenLink(const std::string& url);
    static bool IsSafeLink(const std::string& url);

    // A setting from the environment the program was started in (a variable), if set and not
    // empty. The browser has none.
    static std::optional<std::string> Setting(const std::string& name);

    // Makes local time cheap to ask for: where the C library would look the zone up again on
    // every conversion (TZ unset), the zone the system uses now is pinned for the process. Call it
    // on the main thread before other threads start.
    static void PinLocalTimeZone();

    // The date on the player's own calendar now (the system's or the browser's time zone).
    struct LocalDate {
        int year = 1970;
        int month = 1;  // 1 to 12
        int day = 1;    // 1 to 31
    };
    static LocalDate Today();
};

}  // namespace engine::platform
