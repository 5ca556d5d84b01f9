// The house adverts on screen: a root kept across scene loads, drawn over every scene, holding the
// banner docked at the bottom (AdBanner), the full-screen interstitial (AdInterstitial) and the
// rewarded card (AdRewarded), each with its close button AdClose, its title and the mark AdMark
// that says it is an advert. A full-screen view takes every
// tap and key until it is closed. HouseAds builds it and drives it; its Update is HouseAds' frame
// tick.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Image;
class Text;

class HouseAdLayer : public Component {
public:
    std::string TypeName() const override { return "HouseAdLayer"; }
    void Update() override;
    void OnDestroy() override;

    // Makes the kept root and its three views in the loaded scene.
    static HouseAdLayer* Create();

    std::function<void()> onTick;
    std::function<void()> onGone;
    // A tap on the advert itself, and on a close button, by ad type.
    std::function<void(int adType)> onClick;
    std::function<void(int adType)> onClose;
    // The back key while a full-screen advert is up, which takes every key from the game.
    std::function<void()> onBack;

    // The word that marks every view as an advert follows this language ("fr").
    void SetLanguage(const std::string& code);
    void ShowBanner(const SpritePtr& picture, const std::string& title, bool testing);
    void HideBanner();
    void ShowInterstitial(const SpritePtr& picture, const std::string& title, bool testing);
    void ShowInterstitialClose();
    void ShowRewarded(const SpritePtr& picture, const std::string& title, bool testing);
    // The card's progress (0..1) and the whole seconds left; at 1 the card reads as complete.
    void SetRewardedProgress(float fraction, int secondsLeft);
    void HideFullScreen();

    GameObject* banner = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* rewarded = nullptr;

private:
    void Build();

    Image* bannerImage_ = nullptr;
    Text* bannerTitle_ = nullptr;
    Text* interstitialTitle_ = nullptr;
    Text* adMarks_[3] = {};
    Image* interstitialImage_ = nullptr;
    GameObject* interstitialClose_ = nullptr;
    Image* rewardedImage_ = nullptr;
    Text* rewardedTitle_ = nullptr;
    Text* rewardedCountdown_ = nullptr;
    Image* rewardedBar_ = nullptr;
    GameObject* testBadges_[3] = {};
};

}  // namespace engine
