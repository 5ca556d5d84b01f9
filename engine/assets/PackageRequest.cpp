#include "engine/assets/PackageRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "engine/assets/HttpDefaults.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr uint64_t kMaxManifestBytes = 1 << 20;

std::once_flag curlInit;

// Package names end up in the cache's file names and in URLs: nothing that could climb out.
bool IsPackageName(const std::string& name) {
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_.-]{0,99}");
    return std::regex_match(name, plain) && name.find("..") == std::string::npos;
}

}  // namespace

// One GET into memory, with a cap, progress and cancellation.
struct CurlTransfer {
    PackageRequest* request;
    uint64_t cap;
    uint64_t total;
    std::string body;
    bool overCap = false;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<CurlTransfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->cap) {
            t->overCap = true;
            return 0;
        }
        t->body.append(data, n);
        if (t->total) t->request->Progress(t->body.size(), t->total);
        return n;
    }
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlTransfer*>(user)->request->cancel ? 1 : 0;
    }

    // The same pace and deadline as every download of ours, from this request's settings.
    void Pace(CURL* curl) const {
        const auto& s = request->settings;
        SetHttpPace(
            curl,
            HttpPace{s.connectTimeoutSeconds, s.minBytesPerSecond, s.slowSeconds, s.graceSeconds},
            cap);
    }

    // False with the failure filled in when the body did not come.
    bool Get(const std::string& url, PackageRequest::Failure& failure, std::string& reason) {
        CURL* curl = curl_easy_init();
        if (curl == nullptr) {
            failure = PackageRequest::Failure::ServerDown;
            reason = "no HTTP client";
            return false;
        }
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        SetHttpDefaults(curl);
        Pace(curl);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        CURLcode rc = curl_easy_perform(curl);
        long http = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
        curl_easy_cleanup(curl);
        if (http >= 400) {
            failure = PackageRequest::Failure::HttpError;
            reason = "HTTP " + std::to_string(http) + " for " + url;
            return false;
        }
        if (rc == CURLE_ABORTED_BY_CALLBACK && request->cancel) {
            failure = PackageRequest::Failure::Cancelled;
            reason = "cancelled";
            return false;
        }
        if (rc == CURLE_OPERATION_TIMEDOUT && http != 0) {
            failure = PackageRequest::Failure::TooSlow;
            reason = url + " came too slowly: " +
                     (error[0] ? std::string(error) : std::string(curl_easy_strerror(rc)));
            return false;
        }
        if (overCap) {
            failure = PackageRequest::Failure::ChecksumMismatch;
            reason = url + " is larger than the manifest says";
            return false;
        }
        if (rc != CURLE_OK) {
            failure = PackageRequest::Failure::ServerDown;
            reason = "content server unreachable (" + url +
                     "): " + (error[0] ? std::string(error) : std::string(curl_easy_strerror(rc)));
            return false;
        }
        return true;
    }
};

PackageRequest::PackageRequest(std::string name_, Settings settings_)
    : name(std::move(name_)), settings(std::move(settings_)) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker = std::thread([this] { Run(); });
}

PackageRequest::~PackageRequest() {
    cancel = true;
    if (worker.joinable()) worker.join();
}

PackageRequest::Status PackageRequest::GetStatus() const {
    std::lock_guard lock(mutex);
    return status;
}

std::unique_ptr<AssetBundle> PackageRequest::TakeBundle() {
    std::lock_guard lock(mutex);
    return std::move(bundle);
}

void PackageRequest::Progress(uint64_t soFar, uint64_t total) {
    std::lock_guard lock(mutex);
    status.bytesSoFar = soFar;
    status.bytesTotal = total;
}

void PackageRequest::Finish(std::unique_ptr<AssetBundle> opened, bool fromCache, bool offline) {
    std::lock_guard lock(mutex);
    bundle = std::move(opened);
    status.state = State::Loaded;
    status.fromCache = fromCache;
    status.offline = offline;
    status.bytesSoFar = status.bytesTotal;
}

void PackageRequest::Fail(Failure failure, std::string reason) {
    Log::Error("package " + name + ": " + reason);
    std::lock_guard lock(mutex);
    status.state = State::Failed;
    status.failure = failure;
    status.reason = std::move(reason);
}

namespace {

// The manifest entry a cached package last matched.
struct CheckedEntry {
    uint64_t size = 0;
    std::string sha;
};

std::optional<CheckedEntry> ReadChecked(const fs::path& record) {
    std::ifstream in(record, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("size") ||
        !j["size"].is_number_unsigned() || !j.contains("sha256") || !j["sha256"].is_string())
        return std::nullopt;
    return CheckedEntry{j["size"].get<uint64_t>(), j["sha256"].get<std::string>()};
}

// Written aside and renamed, as the package is.
bool WriteChecked(const fs::path& record, const CheckedEntry& entry) {
    const fs::path tmp = record.string() + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"size", entry.size}, {"sha256", entry.sha}}.dump();
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, record, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

bool Matches(const fs::path& cached, const CheckedEntry& entry) {
    std::error_code ec;
    return fs::is_regular_file(cached, ec) && fs::file_size(cached, ec) == entry.size &&
           Sha256HexOfFile(cached.string()) == entry.sha;
}

}  // namespace

bool PackageRequest::ServeCachedOffline(const std::string& why) {
    const fs::path cached = fs::path(settings.cacheDir) / name;
    auto entry = ReadChecked(PackageRequest::CheckedRecordPath(cached.string()));
    if (!entry || !Matches(cached, *entry)) return false;
    auto opened = AssetBundle::LoadFromFile(cached.string());
    if (!opened) return false;
    Log::Info("package " + name + ": " + why + "; playing the cached copy that matched the last " +
              "manifest it was checked against");
    Finish(std::move(opened), true, true);
    return true;
}

void PackageRequest::Run() {
    if (!IsPackageName(name)) return Fail(Failure::NotInManifest, "not a package name");
    if (settings.serverUrl.empty()) return Fail(Failure::ServerDown, "no content server is set");

    Failure failure = Failure::None;
    std::string reason;
    CurlTransfer manifestGet{this, kMaxManifestBytes, 0, {}};
    if (!manifestGet.Get(settings.serverUrl + "/manifest.json", failure, reason)) {
        const bool unreachable = failure == Failure::ServerDown || failure == Failure::TooSlow;
        if (unreachable && ServeCachedOffline(reason)) return;
        return Fail(failure, reason);
    }
    auto manifest = nlohmann::json::parse(manifestGet.body, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("packages") ||
        !manifest["packages"].is_array())
        return Fail(Failure::Damaged, "the content manifest cannot be read");
    CheckedEntry listedEntry;
    bool listed = false;
    for (const auto& p : manifest["packages"]) {
        if (p.is_object() && p.value("name", "") == name && p.contains("size") &&
            p["size"].is_number_unsigned() && p.contains("sha256") && p["sha256"].is_string()) {
            listedEntry = {p["size"].get<uint64_t>(), p["sha256"].get<std::string>()};
            listed = true;
        }
    }
    const uint64_t size = listedEntry.size;
    const std::string& sha = listedEntry.sha;
    if (!listed) return Fail(Failure::NotInManifest, "the content manifest does not list it");
    if (size > BundleLimits().maxArchiveSize)
        return Fail(Failure::Damaged, "the manifest gives a size too large to take");
    Progress(0, size);

    std::error_code ec;
    fs::create_directories(settings.cacheDir, ec);
    const fs::path cached = fs::path(settings.cacheDir) / name;
    const fs::path part = fs::path(settings.cacheDir) / (name + ".part");
    const fs::path checked = CheckedRecordPath(cached.string());
    // The cached copy serves while it is the package the manifest describes.
    if (Matches(cached, listedEntry)) {
        if (auto opened = AssetBundle::LoadFromFile(cached.string())) {
            if (auto was = ReadChecked(checked); !was || was->sha != sha || was->size != size)
                WriteChecked(checked, listedEntry);
            return Finish(std::move(opened), true);
        }
    }
    // A newer manifest says the copy is stale: it serves no more, online or off.
    fs::remove(checked, ec);
    fs::remove(cached, ec);

    CurlTransfer packageGet{this, size, size, {}};
    if (!packageGet.Get(settings.serverUrl + "/" + name, failure, reason))
        return Fail(failure, reason);
    if (packageGet.body.size() != size)
        return Fail(Failure::ChecksumMismatch,
                    "download incomplete: " + std::to_string(packageGet.body.size()) + " of " +
                        std::to_string(size) + " bytes");
    if (Sha256Hex(packageGet.body) != sha)
        return Fail(Failure::ChecksumMismatch,
                    "the download does not match the manifest's SHA-256");

    // Written aside and renamed, so the cache never holds half a package.
    bool stored = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(packageGet.body.data(), std::streamsize(packageGet.body.size()));
        out.close();
        stored = bool(out);
        if (!stored) Log::Error("package " + name + ": cannot write the cache");
    }
    if (stored) {
        fs::rename(part, cached, ec);
        stored = !ec;
    }
    if (!stored) fs::remove(part, ec);

    std::string error;
    auto opened = AssetBundle::LoadFromMemory(std::move(packageGet.body), name, &error);
    if (!opened) {
        fs::remove(cached, ec);
        return Fail(Failure::Damaged, error);
    }
    if (stored) WriteChecked(checked, listedEntry);
    Finish(std::move(opened), false);
}

}  // namespace engine
