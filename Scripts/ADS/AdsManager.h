// The advert controller of the level screen: at start it switches the advertising SDK on for the
// banner, interstitials and rewarded videos and listens to it; it shows the banner and, on the play
// controller's request, an interstitial; the video button starts a rewarded video, and a video
// watched to its end pays 25 coins, once, also when its save has to wait for the disk. The SDK and the two counters in Translation outlive it.
#pragma once

#include <string>

#include "Scripts/Saves/SaveValue.h"
#include "engine/ads/AdType.h"
#include "engine/ads/BannerListener.h"
#include "engine/ads/InitializationListener.h"
#include "engine/ads/InterstitialListener.h"
#include "engine/ads/RewardedVideoListener.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}

class MainLogic;

class AdsManager : public engine::Component,
                   public engine::InitializationListener,
                   public engine::InterstitialListener,
                   public engine::RewardedVideoListener,
                   public engine::BannerListener {
public:
    static constexpr int kRewardCoins = 25;
    // The names the house adverts' manifest gives the game's actions.
    static constexpr const char* kCoinPacksAction = "coin-packs";
    static constexpr const char* kHintsAction = "hints";

    AdsManager();
    std::string TypeName() const override { return "AdsManager"; }
    void Start() override;
    void OnDestroy() override;

    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstialAd();
    // The video button's action.
    void ShowRewardAd();
    void GetCoins();
    void HideVideoButton();
    engine::Routine ShowVideoButton();

    void onInitializationFinished(const std::vector<std::string>& errors) override;
    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShowFailed() override;
    void onInterstitialShown() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;
    void onRewardedVideoLoaded(bool precache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;
    void onBannerLoaded(int height, bool isPrecache) override;
    void onBannerFailedToLoad() override;
    void onBannerShown() override;
    void onBannerShowFailed() override;
    void onBannerClicked() override;
    void onBannerExpired() override;

    MainLogic* mainLogic = nullptr;
    engine::GameObject* adsButton = nullptr;
    // What the house adverts lead to, set in the scene: the coin-pack dialog, and the hint button
    // of the play screen (an advert for hints opens the hint dialog while a level is played).
    engine::GameObject* coinPacksPanel = nullptr;
    engine::Button* hintButton = nullptr;
    std::string adAppKey;
    int ad_banner = engine::AdType::Banner;
    int ad_interstial = engine::AdType::Interstitial;
    int ad_rewarded = engine::AdType::Rewarded;

    // Rewards watched in this run whose save has not got through yet.
    static inline int owedCoins = 0;

private:
    static constexpr float kRetrySeconds = 2;
    bool PayOwed();
    engine::Routine RetryPayment();

    SaveValue saves_;
    bool retrying_ = false;
};
