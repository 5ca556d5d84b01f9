// The advertising SDK this build ships: house adverts that promote what a player of the game can
// use (its coin packs, its hints), from the creatives of a HouseAdCatalog, each leading to an
// action the game registered or to a link, titled in the game's language and marked as an
// advert. Once a kind is initialised it loads an advert by itself after a
// short delay, retries a failed load with a growing back-off, lets a loaded advert expire, and
// shows it in its HouseAdLayer. Every listener call is queued and delivered on the main thread in
// the layer's frame tick, on the game clock. A phone build can put a commercial SDK behind the
// same AdvertisingSdk instead.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdvertisingSdk.h"
#include "engine/ads/HouseAdCatalog.h"

namespace engine {

class HouseAdLayer;

class HouseAds : public AdvertisingSdk {
public:
    struct Settings {
        HouseAdCatalog::Source source;
        double loadSeconds = 1.5;
        // After a failed load: this long, doubled for each failure in a row, up to the cap.
        double retrySeconds = 5;
        double maxRetrySeconds = 120;
        // The first this-many loads fail, as a network would; -1 makes every load fail.
        int failLoads = 0;
        // The interstitial's close button comes after this long.
        double closeAfterSeconds = 3;
        // A rewarded card plays this long; 0 keeps the card's own playing time.
        double rewardedSeconds = 0;
        // A loaded advert not shown for this long expires and is fetched afresh.
        double expirySeconds = 1800;
    };

    explicit HouseAds(Settings settings);
    ~HouseAds() override;

    void SetTesting(bool testing) override { testing_ = testing; }
    void MuteVideosIfCallsMuted(bool mute) override { muteVideos_ = mute; }
    void Initialize(const std::string& appKey, int adType,
                    InitializationListener* listener) override;
    bool IsLoaded(int adType) override;
    bool CanShow(int adType) override;
    bool Show(int adType) override;
    void Hide(int adType) override;

    // 48 lowercase hexadecimal characters.
    static bool IsValidAppKey(const std::string& key);

    bool Testing() const { return testing_; }
    bool MutesVideos() const { return muteVideos_; }
    HouseAdLayer* Layer() const { return layer_; }
    // The creatives being fetched or fetched; null before the first initialise.
    HouseAdCatalog* Catalog() const { return catalog_.get(); }

private:
    enum class Phase { Off, Loading, Retrying, Loaded, Showing };
    struct Slot {
        Phase phase = Phase::Off;
        double due = 0;    // when Loading or Retrying moves on
        double since = 0;  // when it was loaded, or shown
        int failuresInRow = 0;
        size_t rotation = 0;
        const HouseCreative* creative = nullptr;
        bool finished = false;
    };

    void Tick();
    void Advance(int adType, Slot& slot, double now);
    void Load(int adType, Slot& slot, double now);
    void Loaded(int adType, Slot& slot, double now);
    void FailedToLoad(int adType, Slot& slot, double now);
    void Expired(int adType, Slot& slot, double now);
    void ShowFailed(int adType);
    void Click(int adType);
    void Close(int adType);
    bool FullScreenShowing() const;
    bool EnsureLayer();
    void Post(std::function<void()> event) { events_.push_back(std::move(event)); }

    Settings settings_;
    bool testing_ = false;
    bool muteVideos_ = false;
    bool keyRefused_ = false;
    int loadsTried_ = 0;
    std::unique_ptr<HouseAdCatalog> catalog_;
    std::map<int, Slot> slots_;
    std::deque<std::function<void()>> events_;
    HouseAdLayer* layer_ = nullptr;
};

}  // namespace engine
