// The house adverts on offer: a manifest (manifest.json) listing each creative's kind, picture,
// link and, for a rewarded card, its playing time, with the picture's size and SHA-256. Read from a
// folder of the data folder, or fetched from the content server through the platform's HTTP client
// into the verified cache; HouseAds polls it on the main thread, and each poll moves it on without
// waiting for the network. A picture named by several creatives is fetched once, and the whole
// catalogue keeps to a budget of decoded pixels. Pictures are kept as their compressed bytes (their
// header checked when they come) and decoded only when an advert is about to show one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/VerifiedCache.h"
#include "engine/core/Assets.h"
#include "engine/platform/Http.h"

namespace engine {

struct HouseCreative {
    std::string name;
    int adType = 0;
    std::string image;  // a plain file name beside the manifest
    uint64_t size = 0;
    std::string sha256;
    std::string link;
    // The game's action a tap leads to (AdvertisingSdk::RegisterAction); it comes before a link.
    std::string action;
    // The title in English (or the only one), and by language code.
    std::string title;
    std::map<std::string, std::string> titles;
    double seconds = 15;  // how long a rewarded card plays
    // What a rewarded card reports as earned, and under which name; the game decides what it pays.
    double amount = 1;
    std::string currency;
    SpritePtr sprite;

    // The title in `language` ("fr"), else the English one.
    std::string TitleIn(const std::string& language) const;
};

class HouseAdCatalog {
public:
    struct Source {
        Source(std::string folder = {}, std::string serverUrl = {}, std::string cacheDir = {},
               platform::HttpPace pace = {})
            : folder(std::move(folder)),
              serverUrl(std::move(serverUrl)),
              cacheDir(std::move(cacheDir)),
              pace(pace) {}
        std::string folder;       // read the manifest and pictures from here...
        std::string serverUrl;    // ...or, when set, fetch them from serverUrl + "/"
        std::string cacheDir;     // where fetched pictures are kept
        platform::HttpPace pace;  // each download's minimum speed and deadline
    };
    // All the catalogue's pictures together, decoded: 96 MB of RGBA, room for one picture of the
    // largest size the game takes and a few of screen size. Pictures that would take it past this
    // are left out, in manifest order.
    static constexpr int64_t kMaxPixels = 6144 * 4096;
    enum class State { Fetching, Ready, Failed };

    explicit HouseAdCatalog(Source source);
    ~HouseAdCatalog() = default;
    HouseAdCatalog(const HouseAdCatalog&) = delete;
    HouseAdCatalog& operator=(const HouseAdCatalog&) = delete;

    // Main thread, once a frame; never waits on the network. It reads or decodes one picture a
    // call, and is Ready (or Failed) once all are done; from then on the state stays put. On the
    // fixed clock a catalogue read from a folder is read whole in one call (a bounded local read),
    // so that a script plays the same each run.
    State Poll();
    const std::string& Error() const { return error_; }
    // The ready creatives of one kind, in manifest order.
    std::vector<const HouseCreative*> OfType(int adType) const;
    // Decodes the creative's picture if it never was, as it is about to show. False, logged, when
    // it does not decode: every creative of that picture is then left out, as one that did not
    // decode when it came would have been.
    bool Decoded(const HouseCreative& creative);

    // The manifest's creatives; nullopt with `error` set when it cannot be read. Entries of an
    // unknown kind or with an unsafe file name are left out (and logged).
    static std::optional<std::vector<HouseCreative>> ParseManifest(const std::string& json,
                                                                   std::string& error);

    // The distinct pictures' pixels once decoded, all kinds together.
    int64_t DecodedPixels() const;

private:
    enum class Phase { Start, Manifest, Pictures };

    // One piece of the work: the manifest, or one picture.
    void Step();
    void Start();
    void OnManifest(const std::string& text);
    // The next creative's picture: from the folder, the cache, or a transfer started or polled.
    void NextPicture();
    void FetchPicture(const HouseCreative& c);
    // Decodes the picture of pending_[next_] (within the pixel budget) and moves on.
    void TakePicture(const std::string& bytes);
    void Fail(std::string why);

    const Source source_;
    const VerifiedCache cache_;
    Phase phase_ = Phase::Start;
    std::unique_ptr<platform::HttpTransfer> transfer_;
    std::vector<HouseCreative> pending_;
    size_t next_ = 0;
    // A picture is known by its name and checksum: many creatives may show one picture, and it
    // costs its pixels once.
    std::map<std::string, SpritePtr> pictures_;
    int64_t pixels_ = 0;
    // Pictures decoded once: their bytes are known to decode.
    std::set<const Sprite*> decoded_;
    // The server dripped a picture: the rest are not waited for.
    bool stop_ = false;
    std::string error_;
    State state_ = State::Fetching;
    std::vector<HouseCreative> creatives_;
};

}  // namespace engine
