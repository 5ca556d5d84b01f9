// The on-demand package delivery service: the game asks for a level package by name and polls
// the request each frame (see PackageRequest). Packages come from the content server (any static
// HTTP server serving the built AssetBundles folder: manifest.json and the level_N files) into a
// cache under the cache folder (Application::CachePath). The server URL is a setting: the game
// passes
// --content-server URL to SetServerUrl.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/PackageRequest.h"

namespace engine {

class PackageDelivery {
public:
    static void SetServerUrl(const std::string& url);
    static std::string ServerUrl();
    // Default: Application::CachePath() + "/AssetBundles".
    static void SetCacheDir(const std::string& dir);
    static std::string CacheDir();

    // The time-outs and minimum speed of the next requests (their server and cache fields are
    // not used); the defaults suit a phone on a slow line.
    static void SetPace(const PackageRequest::Settings& limits);
    // Drops a cached package (and what it was checked against): the game found it unplayable.
    static void Forget(const std::string& name);

    // Starts fetching the package; the request runs in the background from now on. A name that
    // is not a plain package name ("level_3") fails at once.
    static std::shared_ptr<PackageRequest> Request(const std::string& name);
};

}  // namespace engine
