/*
 * Drives the adverts of the level screen through SDK callbacks. Start registers this object as
 * listener and then initializes the three advert types; a loaded rewarded video schedules the
 * video button, and a finished one runs GetCoins, which adds to owedCoins and lets PayOwed write
 * the save. If that write fails, RetryPayment keeps calling PayOwed until it succeeds. owedCoins
 * is static, so a debt outlives this object and the next Start takes it up.
 */
#include "Scripts/ADS/AdsManager.h"

#include <algorithm>

#include "Scripts/GameSettings.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/ads/AdvertisingSdk.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Looked up at each use instead of stored, so whichever SDK is installed at that moment answers.
engine::AdvertisingSdk& Sdk() {
    return engine::AdvertisingSdk::Current();
}

engine::Animation* ButtonAnimation(engine::GameObject* button) {
    return button ? button->GetComponentInChildren<engine::Animation>(true) : nullptr;
}

}  // namespace

AdsManager::AdsManager() : adAppKey(GameSettings::Get().adAppKey) {}

void AdsManager::Start() {
    auto& sdk = Sdk();
    sdk.SetTesting(GameSettings::Get().adTestMode);
    sdk.MuteVideosIfCallsMuted(true);
    sdk.SetBannerCallbacks(this);
    sdk.SetInterstitialCallbacks(this);
    sdk.SetRewardedVideoCallbacks(this);
    // The adverts speak the game's language and lead to what the game has on offer here.
    static const char* const kLanguageCodes[7] = {"en", "fr", "ru", "es", "pt", "de", "it"};
    // An index outside the table falls to its nearest end: -1 gives "en" and 9 gives "it".
    sdk.SetLanguage(kLanguageCodes[std::clamp(Translation::languageindex, 0, 6)]);
    sdk.RegisterAction(kCoinPacksAction, [this] {
        if (coinPacksPanel) OpenPanel(coinPacksPanel);
    });
    sdk.RegisterAction(kHintsAction, [this] {
        // Goes through the button's own click, and only while the button is active, so an advert
        // cannot open hints that the player could not open by hand.
        if (hintButton && hintButton->Owner()->ActiveInHierarchy()) hintButton->Click();
    });
    // Listeners, language and actions are set before the first Initialize, so a callback raised
    // from inside it already finds them in place.
    sdk.Initialize(adAppKey, ad_banner, this);
    sdk.Initialize(adAppKey, ad_interstial, this);
    sdk.Initialize(adAppKey, ad_rewarded, this);
    // A video loaded on an earlier screen schedules the button at once, without waiting for
    // another load callback. The counter is read before this start adds to it, so a count of 1
    // means an earlier start.
    if (Translation::adInitializer && Translation::adInitializerCounter >= 1)
        StartRoutine(ShowVideoButton());
    ++Translation::adInitializerCounter;
    // A reward an earlier level screen could not save yet.
    if (owedCoins != 0) PayOwed();
}

void AdsManager::OnDestroy() {
    // The SDK outlives the level screen; it must not call a controller that is gone.
    Sdk().ForgetListener(this);
    // Both lambdas captured this object, so they are replaced before it goes.
    Sdk().RegisterAction(kCoinPacksAction, nullptr);
    Sdk().RegisterAction(kHintsAction, nullptr);
}

void AdsManager::ShowBannerAd() {
    // Before any Start has been counted, a request for the banner is ignored.
    if (Translation::adInitializerCounter < 1) return;
    auto& sdk = Sdk();
    if (sdk.IsLoaded(ad_banner) && sdk.CanShow(ad_banner)) sdk.Show(ad_banner);
}

void AdsManager::HideBannerAd() {
    Sdk().Hide(ad_banner);
}

void AdsManager::ShowInterstialAd() {
    auto& sdk = Sdk();
    // When the SDK declines, nothing is shown and the caller is not told.
    if (sdk.CanShow(ad_interstial)) sdk.Show(ad_interstial);
}

void AdsManager::ShowRewardAd() {
    auto& sdk = Sdk();
    if (sdk.CanShow(ad_rewarded)) sdk.Show(ad_rewarded);
}

void AdsManager::GetCoins() {
    // The reward joins the debt before any save is tried, so a failed write cannot lose it. With
    // 25 still unpaid, a second video makes 50, paid in one write.
    owedCoins = SaveValue::WrappingAdd(owedCoins, kRewardCoins);
    PayOwed();
}

// A reward whose save fails is taken back out of the record in memory, so that no later save
// carries it in unnoticed, and paid when a save gets through again: once, never lost in between.
bool AdsManager::PayOwed() {
    // No debt counts as paid. This ends the RetryPayment loop when another call has paid while it
    // waited.
    if (owedCoins == 0) return true;
    // The record is read again first, so the coins are added to the current balance and not to an
    // older copy in saves_.
    saves_.LoadSave();
    const int before = saves_.coins;
    saves_.coins = SaveValue::WrappingAdd(saves_.coins, owedCoins);
    // With 100 coins and 25 owed, 125 is written. On No the record goes back to 100 and the 25
    // stay owed; any other result counts as paid.
    if (SavesXMLLogic::Write(saves_) == SavesXMLLogic::Written::No) {
        saves_.coins = before;
        SavesXMLLogic::HoldInstead(saves_);
        // One loop is enough: rewards that arrive while it runs join the same debt.
        if (!retrying_) StartRoutine(RetryPayment());
        return false;
    }
    // Cleared only after the write has succeeded; clearing it earlier would lose the reward on a
    // failure.
    owedCoins = 0;
    if (mainLogic && mainLogic->coinsText)
        mainLogic->coinsText->text = std::to_string(saves_.coins);
    return true;
}

engine::Routine AdsManager::RetryPayment() {
    retrying_ = true;
    do {
        // The wait comes first because PayOwed has just failed when this routine is started.
        co_await engine::WaitForSeconds{kRetrySeconds};
    } while (!PayOwed());
    retrying_ = false;
}

void AdsManager::HideVideoButton() {
    if (auto* anim = ButtonAnimation(adsButton)) {
        anim->Stop();
        anim->Play("ADSButton_hide");
    }
}

engine::Routine AdsManager::ShowVideoButton() {
    co_await engine::WaitForSeconds{15};
    // Tested after the wait, just before use; a screen without a video button ends here.
    if (!adsButton) co_return;
    adsButton->SetActive(true);
    if (auto* anim = ButtonAnimation(adsButton)) {
        anim->Stop();
        anim->Play("ADSButton_start");
    }
}

// The handlers left empty, here and below, are events this screen does not react to. Those with a
// body are a rewarded video loaded or finished, and a banner loaded.
void AdsManager::onInitializationFinished(const std::vector<std::string>&) {}
void AdsManager::onInterstitialLoaded(bool) {}
void AdsManager::onInterstitialFailedToLoad() {}
void AdsManager::onInterstitialShowFailed() {}
void AdsManager::onInterstitialShown() {}
void AdsManager::onInterstitialClosed() {}
void AdsManager::onInterstitialClicked() {}
void AdsManager::onInterstitialExpired() {}

void AdsManager::onRewardedVideoLoaded(bool) {
    // Stays set after this screen is gone, so that a later Start can offer the button straight
    // away.
    Translation::adInitializer = true;
    StartRoutine(ShowVideoButton());
}

void AdsManager::onRewardedVideoFailedToLoad() {}
void AdsManager::onRewardedVideoShowFailed() {}
void AdsManager::onRewardedVideoShown() {}

// Payment hangs on this callback and not on the closing one. The amount and name the SDK reports
// are ignored; kRewardCoins decides.
void AdsManager::onRewardedVideoFinished(double, const std::string&) {
    GetCoins();
    HideVideoButton();
}

void AdsManager::onRewardedVideoClosed(bool) {}
void AdsManager::onRewardedVideoExpired() {}
void AdsManager::onRewardedVideoClicked() {}

// The banner appears as soon as it is loaded, without a call to ShowBannerAd.
void AdsManager::onBannerLoaded(int, bool) {
    auto& sdk = Sdk();
    if (sdk.IsLoaded(ad_banner) && sdk.CanShow(ad_banner)) sdk.Show(ad_banner);
}

void AdsManager::onBannerFailedToLoad() {}
void AdsManager::onBannerShown() {}
void AdsManager::onBannerShowFailed() {}
void AdsManager::onBannerClicked() {}
void AdsManager::onBannerExpired() {}
