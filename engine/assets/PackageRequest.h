// One on-demand package download: made by PackageDelivery::Request, polled every frame by the
// level list on the main thread while a background thread fetches the content manifest and the
// package (or finds it in the cache), checks its SHA-256 and opens it. The please-wait screen
// shows GetStatus(); once IsDone(), TakeBundle() hands the package over, once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/HttpDefaults.h"

namespace engine {

class PackageRequest {
public:
    enum class State { Downloading, Loaded, Failed };
    enum class Failure {
        None,
        ServerDown,
        HttpError,
        NotInManifest,
        ChecksumMismatch,
        Damaged,
        TooSlow,
        Cancelled
    };
    struct Status {
        State state = State::Downloading;
        uint64_t bytesSoFar = 0;
        uint64_t bytesTotal = 0;  // 0 until the manifest has told the size
        Failure failure = Failure::None;
        std::string reason;  // for the log and the please-wait screen
        bool fromCache = false;
        // The server could not be reached and the cached copy, as last checked against the
        // manifest, serves.
        bool offline = false;
    };

    // Settings the request was made with; normally PackageDelivery fills them.
    struct Settings {
        std::string serverUrl;  // serves manifest.json and the packages beside it
        std::string cacheDir;
        // A transfer slower than minBytesPerSecond for slowSeconds ends, and the whole package
        // must come within graceSeconds plus its size at that speed: the pace of every download.
        long connectTimeoutSeconds = HttpPace{}.connectTimeoutSeconds;
        long minBytesPerSecond = HttpPace{}.minBytesPerSecond;
        long slowSeconds = HttpPace{}.slowSeconds;
        long graceSeconds = HttpPace{}.graceSeconds;
    };

    PackageRequest(std::string name, Settings settings);
    // Stops a download still running (it is abandoned, the cache keeps no half file).
    ~PackageRequest();
    PackageRequest(const PackageRequest&) = delete;
    PackageRequest& operator=(const PackageRequest&) = delete;

    const std::string& Name() const { return name; }
    Status GetStatus() const;
    // The package arrived and opened.
    bool IsDone() const { return GetStatus().state == State::Loaded; }
    // The open package, once; null before it is loaded and after it was taken.
    std::unique_ptr<AssetBundle> TakeBundle();
    // Ends the download soon (it fails as Cancelled); nothing of it is cached. Does not wait.
    void Cancel() { cancel = true; }

    // Beside a cached package: the manifest entry it last matched, so that it can serve while
    // the server cannot be reached.
    static std::string CheckedRecordPath(const std::string& cachedPackage) {
        return cachedPackage + ".checked.json";
    }

private:
    void Run();
    void Finish(std::unique_ptr<AssetBundle> bundle, bool fromCache, bool offline = false);
    bool ServeCachedOffline(const std::string& why);
    void Fail(Failure failure, std::string reason);
    void Progress(uint64_t soFar, uint64_t total);

    const std::string name;
    const Settings settings;
    mutable std::mutex mutex;
    Status status;
    std::unique_ptr<AssetBundle> bundle;
    std::atomic<bool> cancel{false};
    std::thread worker;

    friend struct CurlTransfer;
};

}  // namespace engine
