// The house adverts on offer: a manifest (manifest.json) listing each creative's kind, picture,
// link and, for a rewarded card, its playing time, with the picture's size and SHA-256. Read from a
// folder of the data folder, or fetched from the content server into a cache, on a background
// thread; HouseAds polls it on the main thread, which decodes the pictures once they are in.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

struct HouseCreative {
    std::string name;
    int adType = 0;
    std::string image;  // a plain file name beside the manifest
    uint64_t size = 0;
    std::string sha256;
    std::string link;
    std::string title;
    double seconds = 15;  // how long a rewarded card plays
    // What a rewarded card reports as earned, and under which name; the game decides what it pays.
    double amount = 1;
    std::string currency;
    SpritePtr sprite;
};

class HouseAdCatalog {
public:
    struct Source {
        std::string folder;     // read the manifest and pictures from here...
        std::string serverUrl;  // ...or, when set, fetch them from serverUrl + "/"
        std::string cacheDir;   // where fetched pictures are kept
    };
    enum class State { Fetching, Ready, Failed };

    explicit HouseAdCatalog(Source source);
    ~HouseAdCatalog();
    HouseAdCatalog(const HouseAdCatalog&) = delete;
    HouseAdCatalog& operator=(const HouseAdCatalog&) = delete;

    // Main thread, once a frame. Once the fetch is over it decodes one picture a call, and is
    // Ready when all are; from then on the state stays put. On the fixed clock it waits for the
    // fetch to end instead of returning Fetching.
    State Poll();
    const std::string& Error() const { return error_; }
    // The ready creatives of one kind, in manifest order.
    std::vector<const HouseCreative*> OfType(int adType) const;

    // The manifest's creatives; nullopt with `error` set when it cannot be read. Entries of an
    // unknown kind or with an unsafe file name are left out (and logged).
    static std::optional<std::vector<HouseCreative>> ParseManifest(const std::string& json,
                                                                   std::string& error);

private:
    void Run();
    bool FromFolder(std::vector<HouseCreative>& creatives, std::vector<std::string>& bytes);
    bool FromServer(std::vector<HouseCreative>& creatives, std::vector<std::string>& bytes);
    void Fail(std::string why);

    const Source source_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::vector<HouseCreative> fetched_;
    std::vector<std::string> bytes_;
    size_t decoded_ = 0;
    bool failed_ = false;
    std::string error_;
    State state_ = State::Fetching;
    std::vector<HouseCreative> creatives_;
};

}  // namespace engine
