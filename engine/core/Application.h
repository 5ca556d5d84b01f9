// Application services: where the player's data and the level content live, which platform runs,
// opening a link in the system browser, and quitting.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/System.h"

namespace engine {

// The desktop build runs as LinuxPlayer; the others are there for what only they do (the Apple
// store's restore of purchases, the phone's back key).
enum class RuntimePlatform { LinuxPlayer, Android, Editor, IPhonePlayer, OSXPlayer };

class Application {
public:
    // The player's own data (the save file and settings): --data-dir, else the platform's data
    // folder for the game (platform::Paths). Created (private) when first asked for.
    static std::string PersistentDataPath();
    // Downloaded packages: the platform's cache folder (a cache left in the data folder by an
    // older version is moved there once); with --data-dir, that folder holds everything.
    static std::string CachePath();
    // The log of the last runs: the platform's state folder, or the --data-dir folder.
    static std::string StatePath();
    // Where level packages, sounds and icons are read from: --content-dir, else ../share/quorna
    // from the program's folder (an installed game), else "data" beside it (the build tree).
    static std::string DataPath();
    static RuntimePlatform Platform();

    static void SetPersistentDataPath(const std::string& path);
    static void SetDataPath(const std::string& path);
    static void SetPlatform(RuntimePlatform platform);

    // Opens an http(s) link in the system browser (platform::System::OpenLink); anything that is
    // not a plain http(s) link is refused. Returns whether the link was handed on.
    static bool OpenURL(const std::string& url);
    // Headless runs log the link instead of starting a browser.
    static void SetOpenUrlLogsOnly(bool logsOnly);
    static bool IsSafeUrl(const std::string& url);

    // libzip turns every entry's time into local time, which the C library may look up again on
    // each call; this pins the zone once (platform::System::PinLocalTimeZone). Call it on the main
    // thread before other threads start.
    static void PinLocalTimeZone();

    // The player's local date: the system's (platform::System::Today), unless a date was set for
    // the process (--date, and tests, which must not depend on the day they run).
    using LocalDate = platform::System::LocalDate;
    static LocalDate Today();
    static void SetToday(std::optional<LocalDate> date);

    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();
};

}  // namespace engine
