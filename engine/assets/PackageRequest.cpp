/*
 * Drives one package download as a small state machine that moves only when it is polled.
 * Advance() looks at the running transfer and, once it ends, passes the body to OnManifest() or
 * OnPackage(), which check it and start the next stage. Finish() and Fail() set the step to Over,
 * after which polling changes nothing. A cached copy can end the request early, either because the
 * fresh manifest still describes it or because the server cannot be reached. There is no locking,
 * so calls must come from one thread.
 */
#include "engine/assets/PackageRequest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The manifest's size is not known beforehand, so it gets a fixed limit of 1 << 20 = 1,048,576
// bytes; the package is limited to its listed size.
constexpr uint64_t kMaxManifestBytes = 1 << 20;

std::string AsString(std::vector<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// The cache is built from the settings member, so settings must stay declared before cache in the
// class. The first Advance() runs Begin(), so a bad name has already failed when the constructor
// returns.
PackageRequest::PackageRequest(std::string name_, Settings settings_)
    : name(std::move(name_)), settings(std::move(settings_)), cache(settings.cacheDir) {
    Advance();
}

PackageRequest::Status PackageRequest::GetStatus() const {
    // Polling is what moves the request on: the main thread asks once a frame.
    const_cast<PackageRequest*>(this)->Advance();
    return status;
}

std::unique_ptr<AssetBundle> PackageRequest::TakeBundle() {
    Advance();
    return std::move(bundle);
}

void PackageRequest::Cancel() {
    // A request that is over keeps its result: cancelling after loading does not turn it into a
    // failure.
    if (step == Step::Over) return;
    if (transfer) transfer->Cancel();
    transfer.reset();
    Fail(Failure::Cancelled, "cancelled");
}

// The same pace and deadline as every download of ours, from this request's settings.
std::unique_ptr<platform::HttpTransfer> PackageRequest::Get(const std::string& address,
                                                            uint64_t cap) const {
    const auto& s = settings;
    return platform::Http::Get(
        {address,
         cap,
         {s.connectTimeoutSeconds, s.minBytesPerSecond, s.slowSeconds, s.graceSeconds}});
}

void PackageRequest::Advance() {
    if (step == Step::Start) return Begin();
    if (step == Step::Over || !transfer) return;
    const auto progress = transfer->Poll();
    if (step == Step::Package) status.bytesSoFar = progress.bytesSoFar;
    if (progress.state == platform::HttpTransfer::State::Running) return;
    // Moved out first because the handlers below may put a new transfer in the member; done keeps
    // the old one alive until they return.
    auto done = std::move(transfer);
    if (progress.state == platform::HttpTransfer::State::Failed)
        return OnFailedTransfer(*done, url, step == Step::Manifest);
    if (step == Step::Manifest) return OnManifest(done->TakeBody());
    OnPackage(done->TakeBody());
}

void PackageRequest::Begin() {
    step = Step::Manifest;
    if (!VerifiedCache::IsPlainName(name))
        return Fail(Failure::NotInManifest, "not a package name");
    if (settings.serverUrl.empty()) return Fail(Failure::ServerDown, "no content server is set");
    url = settings.serverUrl + "/manifest.json";
    transfer = Get(url, kMaxManifestBytes);
}

void PackageRequest::OnFailedTransfer(const platform::HttpTransfer& done, const std::string& from,
                                      bool manifest) {
    using Kind = platform::Error::Kind;
    const platform::Error e = done.Failure();
    Failure failure = Failure::ServerDown;
    std::string reason = e.Text();
    if (done.StatusCode() >= 400) {
        failure = Failure::HttpError;
    } else if (e.GetKind() == Kind::Busy) {
        failure = Failure::Cancelled;
    } else if (e.GetKind() == Kind::Timeout) {
        failure = Failure::TooSlow;
    } else if (e.GetKind() == Kind::Damaged) {
        failure = Failure::ChecksumMismatch;
        reason = from + " is larger than the manifest says";
    } else {
        reason = "content " + reason;
    }
    // Only a manifest that could not be fetched in time or at all falls back on the cache. An HTTP
    // error is an answer from the server, and by the package stage the old copy has been
    // forgotten.
    const bool unreachable = failure == Failure::ServerDown || failure == Failure::TooSlow;
    if (manifest && unreachable && ServeCachedOffline(reason)) return;
    Fail(failure, reason);
}

void PackageRequest::OnManifest(std::vector<uint8_t> body) {
    auto manifest = nlohmann::json::parse(AsString(std::move(body)), nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("packages") ||
        !manifest["packages"].is_array())
        return Fail(Failure::Damaged, "the content manifest cannot be read");
    bool found = false;
    for (const auto& p : manifest["packages"]) {
        // An entry with a missing, negative or fractional size is passed over, as if not listed.
        // There is no early exit, so of two good entries with this name the last one counts.
        if (p.is_object() && p.value("name", "") == name && p.contains("size") &&
            p["size"].is_number_unsigned() && p.contains("sha256") && p["sha256"].is_string()) {
            listed = {p["size"].get<uint64_t>(), p["sha256"].get<std::string>()};
            found = true;
        }
    }
    if (!found) return Fail(Failure::NotInManifest, "the content manifest does not list it");
    if (listed.size > BundleLimits().maxArchiveSize)
        return Fail(Failure::Damaged, "the manifest gives a size too large to take");
    status.bytesSoFar = 0;
    status.bytesTotal = listed.size;

    // The cached copy serves while it is the package the manifest describes.
    if (auto bytes = cache.Cached(name, listed)) {
        if (auto opened = AssetBundle::LoadFromMemory(AsString(std::move(*bytes)), name)) {
            // Also true when there is no record yet; an unchanged one is not written again.
            if (cache.LastChecked(name) != listed) cache.Remember(name, listed);
            return Finish(std::move(opened), true);
        }
    }
    // A newer manifest says the copy is stale: it serves no more, online or off.
    cache.Forget(name);
    step = Step::Package;
    url = settings.serverUrl + "/" + name;
    transfer = Get(url, listed.size);
}

void PackageRequest::OnPackage(std::vector<uint8_t> body) {
    if (body.size() != listed.size)
        return Fail(Failure::ChecksumMismatch,
                    "download incomplete: " + std::to_string(body.size()) + " of " +
                        std::to_string(listed.size) + " bytes");
    if (!VerifiedCache::Matches(body, listed))
        return Fail(Failure::ChecksumMismatch,
                    "the download does not match the manifest's SHA-256");
    // Kept whole or not at all, so the cache never holds half a package.
    const platform::Error stored = cache.Store(name, body);
    // A failed write costs only the cached copy: the package in memory is still opened and played.
    if (!stored.Ok()) Log::Error("package " + name + ": cannot write the cache: " + stored.Text());
    std::string error;
    auto opened = AssetBundle::LoadFromMemory(AsString(std::move(body)), name, &error);
    if (!opened) {
        cache.Forget(name);
        return Fail(Failure::Damaged, error);
    }
    if (stored.Ok()) cache.Remember(name, listed);
    Finish(std::move(opened), false);
}

bool PackageRequest::ServeCachedOffline(const std::string& why) {
    auto entry = cache.LastChecked(name);
    if (!entry) return false;
    // The file is checked again against its own record, since no fresh manifest is at hand. A
    // false return leaves the caller to fail the request.
    auto bytes = cache.Cached(name, *entry);
    if (!bytes) return false;
    auto opened = AssetBundle::LoadFromMemory(AsString(std::move(*bytes)), name);
    if (!opened) return false;
    Log::Info("package " + name + ": " + why + "; playing the cached copy that matched the last " +
              "manifest it was checked against");
    Finish(std::move(opened), true, true);
    return true;
}

void PackageRequest::Finish(std::unique_ptr<AssetBundle> opened, bool fromCache, bool offline) {
    step = Step::Over;
    bundle = std::move(opened);
    status.state = State::Loaded;
    status.fromCache = fromCache;
    status.offline = offline;
    // A copy from the cache never counted bytes, so a listed 5000 shows as 5000 of 5000. Offline
    // both stay 0, as no manifest gave a size.
    status.bytesSoFar = status.bytesTotal;
}

void PackageRequest::Fail(Failure failure, std::string reason) {
    step = Step::Over;
    Log::Error("package " + name + ": " + reason);
    status.state = State::Failed;
    status.failure = failure;
    status.reason = std::move(reason);
}

}  // namespace engine
