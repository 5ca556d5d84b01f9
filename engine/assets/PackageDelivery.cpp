#include "engine/assets/PackageDelivery.h"

#include <mutex>

#include "engine/core/Application.h"

namespace engine {

namespace {
std::mutex settingsMutex;
std::string serverUrl;
std::string cacheDir;
}  // namespace

void PackageDelivery::SetServerUrl(const std::string& url) {
    std::lock_guard lock(settingsMutex);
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
    return std::make_shared<PackageRequest>(name,
                                            PackageRequest::Settings{ServerUrl(), CacheDir()});
}

}  // namespace engine
