// The advertising seam: what the game asks of an advert service (banner, interstitial and rewarded
// video, told apart by the AdType codes) and the listeners it hears back through. One SDK serves
// the whole process; the game binary installs the house adverts, tests a scripted double, and with
// none installed every advert is simply unavailable. Listener calls come on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/AdType.h"
#include "engine/ads/BannerListener.h"
#include "engine/ads/InitializationListener.h"
#include "engine/ads/InterstitialListener.h"
#include "engine/ads/RewardedVideoListener.h"

namespace engine {

class AdvertisingSdk {
public:
    AdvertisingSdk() = default;
    virtual ~AdvertisingSdk() = default;
    AdvertisingSdk(const AdvertisingSdk&) = delete;
    AdvertisingSdk& operator=(const AdvertisingSdk&) = delete;

    // The installed SDK, or one that never has an advert.
    static AdvertisingSdk& Current();
    // Replaces the process's SDK (null: none); the previous one is destroyed.
    static void Install(std::unique_ptr<AdvertisingSdk> sdk);

    // Test adverts are marked as such and their links are not followed.
    virtual void SetTesting(bool testing) = 0;
    virtual void MuteVideosIfCallsMuted(bool mute) = 0;
    void SetBannerCallbacks(BannerListener* listener) { bannerListener = listener; }
    void SetInterstitialCallbacks(InterstitialListener* listener) {
        interstitialListener = listener;
    }
    void SetRewardedVideoCallbacks(RewardedVideoListener* listener) { rewardedListener = listener; }
    // From here on the SDK fetches adverts of `adType` by itself. `listener` hears how it went.
    virtual void Initialize(const std::string& appKey, int adType,
                            InitializationListener* listener) = 0;
    virtual bool IsLoaded(int adType) = 0;
    virtual bool CanShow(int adType) = 0;
    // Puts the advert over the game; false when there was none to show.
    virtual bool Show(int adType) = 0;
    virtual void Hide(int adType) = 0;

    // Drops every listener role `owner` (the most derived object) holds, before it goes away.
    void ForgetListener(const void* owner);

    // What an advert may lead to inside the game instead of a link: the game registers what it
    // has under a name ("coin-packs"), an advert names it, and a tap on that advert runs it on
    // the main thread. The SDK knows nothing of what the actions do. Registering an empty action
    // takes the name away again.
    void RegisterAction(const std::string& name, std::function<void()> run);
    bool HasAction(const std::string& name) const { return actions_.count(name) != 0; }
    // The language adverts speak ("fr"); empty or unknown: English.
    void SetLanguage(const std::string& code) { language_ = code; }
    const std::string& Language() const { return language_; }

protected:
    // Runs the registered action; false when there is none of that name.
    bool RunAction(const std::string& name);

    BannerListener* bannerListener = nullptr;
    InterstitialListener* interstitialListener = nullptr;
    RewardedVideoListener* rewardedListener = nullptr;
    std::map<int, InitializationListener*> initializationListeners;

private:
    std::map<std::string, std::function<void()>> actions_;
    std::string language_;
};

}  // namespace engine
