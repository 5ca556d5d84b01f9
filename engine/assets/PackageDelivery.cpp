/*
 * Keeps the server address, cache folder and time limits that level package downloads share, and
 * hands copies of them to each new PackageRequest. One mutex guards all three, so they can be set
 * and read from different threads. A request keeps the settings it was made with; later changes
 * reach only later requests.
 */
#include "engine/assets/PackageDelivery.h"

#include <mutex>

#include "engine/assets/VerifiedCache.h"
#include "engine/core/Application.h"

namespace engine {

namespace {
std::mutex settingsMutex;
std::string serverUrl;
std::string cacheDir;
PackageRequest::Settings pace;
}  // namespace

void PackageDelivery::SetPace(const PackageRequest::Settings& limits) {
    std::lock_guard lock(settingsMutex);
    pace = limits;
}

void PackageDelivery::Forget(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return;
    VerifiedCache(CacheDir()).Forget(name);
}

void PackageDelivery::SetServerUrl(const std::string& url) {
    std::lock_guard lock(settingsMutex);
    // Trailing slashes go because requests append "/manifest.json" themselves.
    serverUrl = url;
    while (!serverUrl.empty() && serverUrl.back() == '/') serverUrl.pop_back();
}

std::string PackageDelivery::ServerUrl() {
    std::lock_guard lock(settingsMutex);
    return serverUrl;
}

void PackageDelivery::SetCacheDir(const std::string& dir) {
    std::lock_guard lock(settingsMutex);
    cacheDir = dir;
}

std::string PackageDelivery::CacheDir() {
    {
        std::lock_guard lock(settingsMutex);
        if (!cacheDir.empty()) return cacheDir;
    }
    return Application::CachePath() + "/AssetBundles";
}

std::shared_ptr<PackageRequest> PackageDelivery::Request(const std::string& name) {
    PackageRequest::Settings settings;
    {
        std::lock_guard lock(settingsMutex);
        settings = pace;
    }
    // Read after the lock above is released: ServerUrl() and CacheDir() take the same
    // non-recursive mutex, so calling them while holding it would deadlock.
    settings.serverUrl = ServerUrl();
    settings.cacheDir = CacheDir();
    return std::make_shared<PackageRequest>(name, std::move(settings));
}

}  // namespace engine
