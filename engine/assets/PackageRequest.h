// One on-demand package download: made by PackageDelivery::Request, polled every frame by the
// level list on the main thread. Each poll moves it on as far as it can without waiting: the
// content manifest and the package come through the platform's HTTP client, the package is
// checked against the manifest in the verified cache (or found there) and opened. The please-wait
// screen shows GetStatus(); once IsDone(), TakeBundle() hands the package over, once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/VerifiedCache.h"
#include "engine/platform/Http.h"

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
        long connectTimeoutSeconds = platform::HttpPace{}.connectTimeoutSeconds;
        // A transfer slower than minBytesPerSecond for slowSeconds ends, and the whole package
        // must come within graceSeconds plus its size at that speed.
        long minBytesPerSecond = platform::HttpPace{}.minBytesPerSecond;
        long slowSeconds = platform::HttpPace{}.slowSeconds;
        long graceSeconds = platform::HttpPace{}.graceSeconds;
    };

    PackageRequest(std::string name, Settings settings);
    // Stops a download still running (it is abandoned, the cache keeps no half file).
    ~PackageRequest() = default;
    PackageRequest(const PackageRequest&) = delete;
    PackageRequest& operator=(const PackageRequest&) = delete;

    const std::string& Name() const { return name; }
    // Where the request is, after moving it on as far as it can go without waiting.
    Status GetStatus() const;
    // The package arrived and opened.
    bool IsDone() const { return GetStatus().state == State::Loaded; }
    // The open package, once; null before it is loaded and after it was taken.
    std::unique_ptr<AssetBundle> TakeBundle();
    // Ends the download soon (it fails as Cancelled); nothing of it is cached. Does not wait.
    void Cancel();

    // Beside a cached package: the manifest entry it last matched, so that it can serve while
    // the server cannot be reached.
    static std::string CheckedRecordPath(const std::string& cachedPackage) {
        return VerifiedCache::CheckedRecordPath(cachedPackage);
    }

private:
    enum class Step { Start, Manifest, Package, Over };

    void Advance();
    void Begin();
    void OnManifest(std::vector<uint8_t> body);
    void OnPackage(std::vector<uint8_t> body);
    // A transfer that failed, as the request's failure (or the copy that serves offline).
    void OnFailedTransfer(const platform::HttpTransfer& transfer, const std::string& url,
                          bool manifest);
    std::unique_ptr<platform::HttpTransfer> Get(const std::string& url, uint64_t cap) const;
    void Finish(std::unique_ptr<AssetBundle> bundle, bool fromCache, bool offline = false);
    bool ServeCachedOffline(const std::string& why);
    void Fail(Failure failure, std::string reason);

    const std::string name;
    const Settings settings;
    const VerifiedCache cache;
    Status status;
    std::unique_ptr<AssetBundle> bundle;
    Step step = Step::Start;
    ManifestEntry listed;
    std::string url;
    std::unique_ptr<platform::HttpTransfer> transfer;
};

}  // namespace engine
