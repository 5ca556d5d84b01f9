// The house adverts on offer: a manifest (manifest.json) listing each creative's kind, picture,
// link and, for a rewarded card, its playing time, with the picture's size and SHA-256. Read from a
// folder of the data folder, or fetched from the content server into a cache, and decoded on a
// background thread; HouseAds polls it on the main thread. A picture named by several creatives
// is fetched and decoded once, and the whole catalogue keeps to a budget of decoded pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/HttpDefaults.h"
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
        Source(std::string folder = {}, std::string serverUrl = {}, std::string cacheDir = {},
               HttpPace pace = {})
            : folder(std::move(folder)),
              serverUrl(std::move(serverUrl)),
              cacheDir(std::move(cacheDir)),
              pace(pace) {}
        std::string folder;     // read the manifest and pictures from here...
        std::string serverUrl;  // ...or, when set, fetch them from serverUrl + "/"
        std::string cacheDir;   // where fetched pictures are kept
        HttpPace pace;          // each download's minimum speed and deadline
    };
    // All the catalogue's pictures together, decoded: 96 MB of RGBA, room for one picture of the
    // largest size the game takes and a few of screen size. Pictures that would take it past this
    // are left out, in manifest order.
    static constexpr int64_t kMaxPixels = 6144 * 4096;
    enum class State { Fetching, Ready, Failed };

    explicit HouseAdCatalog(Source source);
    ~HouseAdCatalog();
    HouseAdCatalog(const HouseAdCatalog&) = delete;
    HouseAdCatalog& operator=(const HouseAdCatalog&) = delete;

    // Main thread, once a frame; never waits on the network. Ready (or Failed) once the worker is
    // done; from then on the state stays put. On the fixed clock a catalogue read from a folder
    // is waited for (a bounded local read), so that a script plays the same each run.
    State Poll();
    const std::string& Error() const { return error_; }
    // The ready creatives of one kind, in manifest order.
    std::vector<const HouseCreative*> OfType(int adType) const;

    // The manifest's creatives; nullopt with `error` set when it cannot be read. Entries of an
    // unknown kind or with an unsafe file name are left out (and logged).
    static std::optional<std::vector<HouseCreative>> ParseManifest(const std::string& json,
                                                                   std::string& error);

    // The distinct pictures' decoded pixels, all kinds together.
    int64_t DecodedPixels() const;

private:
    void Run();
    bool FromFolder(std::vector<HouseCreative>& creatives);
    bool FromServer(std::vector<HouseCreative>& creatives);
    // The creative's picture bytes from the folder, or from the cache or the server; false (logged)
    // when they do not match the manifest. `stop` is set when the server is too slow to go on.
    bool ReadPicture(const HouseCreative& c, std::string& picture);
    bool FetchPicture(const HouseCreative& c, std::string& picture, bool& stop);
    // Fills in every creative's sprite, a picture once; drops those without one.
    void Decode(std::vector<HouseCreative>& creatives, bool fromServer);
    void Fail(std::string why);

    const Source source_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::vector<HouseCreative> fetched_;
    bool failed_ = false;
    std::string error_;
    State state_ = State::Fetching;
    std::vector<HouseCreative> creatives_;
};

}  // namespace engine
