/*
 * Runs each advert kind as a small state machine in its own slot: Off, Loading, Loaded, Showing,
 * then Loading again, with Retrying after a failed load. Initialize starts a slot and makes the
 * shared layer, whose frame tick calls Tick; without a layer nothing advances and no event is
 * delivered. Tick moves the three slots on by the clock and then hands out the queued listener
 * calls. Show, Hide, Click and Close change the slot at once and queue their reports, so a
 * listener sees the new state when it is told. The slots share one catalog, which any kind's
 * failed fetch may drop and a later load makes again.
 */
#include "engine/ads/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/ads/HouseAdLayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Each known kind gets its slot here, so a failed lookup later means an unknown type, and the at()
// calls in FullScreenShowing find their keys.
HouseAds::HouseAds(Settings settings) : settings_(std::move(settings)) {
    for (int type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) slots_[type] = {};
}

// The callbacks hold this, so they are cleared before the root is destroyed; a late frame or
// OnDestroy must not reach an object that is gone.
HouseAds::~HouseAds() {
    if (layer_) {
        layer_->onTick = nullptr;
        layer_->onGone = nullptr;
        layer_->onClick = nullptr;
        layer_->onClose = nullptr;
        layer_->onBack = nullptr;
        GameObject::Destroy(layer_->Owner());
    }
}

// The whole string has to match, so 47 or 49 characters, or one capital letter, are refused. The
// pattern is compiled once.
bool HouseAds::IsValidAppKey(const std::string& key) {
    static const std::regex hex48("[0-9a-f]{48}");
    return std::regex_match(key, hex48);
}

// The listener is stored first and looked up again at delivery, so a replacement set in between
// gets the answer. If no layer can be made there is no tick to deliver on, and the call ends with
// nothing queued and the slot unchanged.
void HouseAds::Initialize(const std::string& appKey, int adType, InitializationListener* listener) {
    initializationListeners[adType] = listener;
    auto deliver = [this, adType](std::vector<std::string> errors) {
        Post([this, adType, errors] {
            if (auto* l = initializationListeners[adType]) l->onInitializationFinished(errors);
        });
    };
    // The layer's frame tick delivers the answer, whatever it is.
    if (!EnsureLayer()) return;
    auto slot = slots_.find(adType);
    if (slot == slots_.end()) return deliver({"unknown ad type " + std::to_string(adType)});
    if (!IsValidAppKey(appKey)) {
        if (!keyRefused_)
            Log::Error(
                "adverts: the application key is not 48 lowercase hexadecimal characters; "
                "adverts stay off");
        // Limits the log to one entry; each refused call still gets its error through the
        // listener.
        keyRefused_ = true;
        return deliver({"invalid application key"});
    }
    // The creatives are on their way while the first load's delay runs.
    if (!catalog_) catalog_ = std::make_unique<HouseAdCatalog>(settings_.source);
    // Only a kind that is still off is started. Initialising a running kind again reports success
    // and leaves its advert alone.
    if (slot->second.phase == Phase::Off) Load(adType, slot->second, Time::Now());
    deliver({});
}

bool HouseAds::EnsureLayer() {
    if (layer_) return true;
    layer_ = HouseAdLayer::Create();
    if (!layer_) return false;
    layer_->onTick = [this] { Tick(); };
    // The scene graph can destroy the layer without asking. Clearing the pointer makes CanShow
    // refuse and lets the next Initialize build a new layer.
    layer_->onGone = [this] { layer_ = nullptr; };
    layer_->onClick = [this](int type) { Click(type); };
    layer_->onClose = [this](int type) { Close(type); };
    // Back closes what its close button would, and an interstitial only once that has come.
    layer_->onBack = [this] {
        // Uses the same delay as the close button in Advance, so back cannot close an interstitial
        // earlier than a tap could. A rewarded card can be closed at any time, and then reports
        // that it was not finished.
        const Slot& interstitial = slots_[AdType::Interstitial];
        if (interstitial.phase == Phase::Showing &&
            Time::Now() - interstitial.since >= settings_.closeAfterSeconds)
            Close(AdType::Interstitial);
        if (slots_[AdType::Rewarded].phase == Phase::Showing) Close(AdType::Rewarded);
    };
    return true;
}

bool HouseAds::IsLoaded(int adType) {
    auto it = slots_.find(adType);
    if (it == slots_.end()) return false;
    const Phase p = it->second.phase;
    // A banner on screen stays loaded; a full-screen advert on screen is used up.
    return p == Phase::Loaded || (adType == AdType::Banner && p == Phase::Showing);
}

// A banner may be shown while a full-screen advert is up, but two full-screen adverts never
// overlap.
bool HouseAds::CanShow(int adType) {
    if (!layer_ || !IsLoaded(adType)) return false;
    return adType == AdType::Banner || !FullScreenShowing();
}

bool HouseAds::FullScreenShowing() const {
    return slots_.at(AdType::Interstitial).phase == Phase::Showing ||
           slots_.at(AdType::Rewarded).phase == Phase::Showing;
}

// An unknown type just returns false; a known kind that cannot be shown also queues its
// show-failed event.
bool HouseAds::Show(int adType) {
    auto it = slots_.find(adType);
    if (it == slots_.end()) return false;
    Slot& slot = it->second;
    if (!CanShow(adType)) {
        ShowFailed(adType);
        return false;
    }
    // CanShow lets a banner already on screen through, so it has to be caught here, or it would
    // restart and report being shown twice.
    if (adType == AdType::Banner && slot.phase == Phase::Showing) return true;
    // A picture that does not decode now is left out as one that did not decode when it came,
    // and another advert of the kind is loaded in its place.
    if (!catalog_ || !catalog_->Decoded(*slot.creative)) {
        Load(adType, slot, Time::Now());
        ShowFailed(adType);
        return false;
    }
    slot.phase = Phase::Showing;
    // Until now this held the load time, which expiry is measured from; from here it times the
    // close button and the rewarded countdown.
    slot.since = Time::Now();
    slot.finished = false;
    const HouseCreative& c = *slot.creative;
    layer_->SetLanguage(Language());
    const std::string title = c.TitleIn(Language());
    if (adType == AdType::Banner) {
        layer_->ShowBanner(c.sprite, title, testing_);
        Post([this] {
            if (bannerListener) bannerListener->onBannerShown();
        });
    } else if (adType == AdType::Interstitial) {
        layer_->ShowInterstitial(c.sprite, title, testing_);
        Post([this] {
            if (interstitialListener) interstitialListener->onInterstitialShown();
        });
    } else {
        layer_->ShowRewarded(c.sprite, title, testing_);
        Post([this] {
            if (rewardedListener) rewardedListener->onRewardedVideoShown();
        });
    }
    return true;
}

// Which listener to call is decided at delivery, so one removed while the event waits is simply
// skipped.
void HouseAds::ShowFailed(int adType) {
    Post([this, adType] {
        if (adType == AdType::Banner && bannerListener) bannerListener->onBannerShowFailed();
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialShowFailed();
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoShowFailed();
    });
}

// The banner keeps its creative and can be shown again without a load. Its expiry starts afresh:
// hidden at 2000 s with a limit of 1800, it expires at 3800.
void HouseAds::Hide(int adType) {
    if (adType != AdType::Banner) return;
    Slot& slot = slots_[AdType::Banner];
    if (slot.phase != Phase::Showing) return;
    slot.phase = Phase::Loaded;
    slot.since = Time::Now();
    if (layer_) layer_->HideBanner();
}

// The slots advance before the queue is emptied, so an event caused by this tick is delivered in
// this tick.
void HouseAds::Tick() {
    const double now = Time::Now();
    if (catalog_) catalog_->Poll();
    for (int type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
        Advance(type, slots_[type], now);
    // Listeners may call back in (show, hide); what they cause waits for the next tick.
    std::deque<std::function<void()>> due;
    // Running the events from a separate queue also keeps the loop valid, since a listener's call
    // may add to events_ while it runs.
    due.swap(events_);
    for (auto& event : due) event();
}

// Makes at most one phase change per slot and call. A retry that comes due only enters Loading, so
// the load delay runs again after the back-off.
void HouseAds::Advance(int adType, Slot& slot, double now) {
    switch (slot.phase) {
        case Phase::Off:
            break;
        case Phase::Retrying:
            if (now < slot.due) break;
            if (!catalog_) catalog_ = std::make_unique<HouseAdCatalog>(settings_.source);
            Load(adType, slot, now);
            break;
        case Phase::Loading: {
            if (now < slot.due) break;
            // The catalog may be missing because another kind's failure dropped it, perhaps
            // earlier in this same tick.
            if (!catalog_) catalog_ = std::make_unique<HouseAdCatalog>(settings_.source);
            const auto state = catalog_->Poll();
            if (state == HouseAdCatalog::State::Fetching) break;  // still on its way
            // With failLoads at 2, the first two loads fail and the third is let through. The
            // count is shared by all kinds, and it rises only once the catalog has answered, so
            // frames spent waiting do not use it up.
            const bool forced = settings_.failLoads < 0 || loadsTried_ < settings_.failLoads;
            ++loadsTried_;
            // An empty offer has to count as a failure, because Loaded takes a remainder by its
            // size.
            if (state == HouseAdCatalog::State::Failed || forced ||
                catalog_->OfType(adType).empty()) {
                // A catalog that did not come is fetched afresh by the retry.
                if (state == HouseAdCatalog::State::Failed) catalog_.reset();
                FailedToLoad(adType, slot, now);
            } else {
                Loaded(adType, slot, now);
            }
            break;
        }
        case Phase::Loaded:
            if (now - slot.since >= settings_.expirySeconds) Expired(adType, slot, now);
            break;
        case Phase::Showing: {
            const double shown = now - slot.since;
            if (adType == AdType::Interstitial && shown >= settings_.closeAfterSeconds && layer_) {
                layer_->ShowInterstitialClose();
            }
            // Once finished is set this block is skipped, so the reward is queued once per showing
            // and the card keeps its tick until it is closed.
            if (adType == AdType::Rewarded && !slot.finished) {
                const double length = settings_.rewardedSeconds > 0 ? settings_.rewardedSeconds
                                                                    : slot.creative->seconds;
                // After 4 of 10 seconds the bar is at 0.4 and the text says 6. Seconds are rounded
                // up, so at 9.2 it still says 1, and zero is not reached before the end.
                const float fraction = float(std::min(1.0, shown / length));
                if (layer_)
                    layer_->SetRewardedProgress(fraction,
                                                int(std::ceil(std::max(0.0, length - shown))));
                if (shown >= length) {
                    slot.finished = true;
                    // Copied into the event, as the slot drops its creative when the card closes.
                    const double amount = slot.creative->amount;
                    const std::string currency = slot.creative->currency;
                    Post([this, amount, currency] {
                        if (rewardedListener)
                            rewardedListener->onRewardedVideoFinished(amount, currency);
                    });
                }
            }
            break;
        }
    }
}

// Only sets the schedule; Advance does the work once due has passed. Clearing the creative makes
// Click ignore the slot, while rotation and the failure count are kept on purpose for the next
// load.
void HouseAds::Load(int adType, Slot& slot, double now) {
    slot.phase = Phase::Loading;
    slot.due = now + settings_.loadSeconds;
    slot.creative = nullptr;
}

void HouseAds::Loaded(int adType, Slot& slot, double now) {
    auto offer = catalog_->OfType(adType);
    // Takes the kind's adverts in turn: with three on offer, the picks are 0, 1, 2, then 0 again.
    // The caller has made sure the offer is not empty.
    slot.creative = offer[slot.rotation++ % offer.size()];
    slot.phase = Phase::Loaded;
    slot.since = now;
    slot.failuresInRow = 0;
    // The same sum as ShowBanner, so the game can make room before the banner appears: 1440 by 200
    // gives 100. A width of zero is counted as 1 to avoid dividing by it.
    const int height = int(std::round(720.0 * slot.creative->sprite->height /
                                      std::max(1, slot.creative->sprite->width)));
    Post([this, adType, height] {
        if (adType == AdType::Banner && bannerListener)
            bannerListener->onBannerLoaded(height, false);
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialLoaded(false);
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoLoaded(false);
    });
}

void HouseAds::FailedToLoad(int adType, Slot& slot, double now) {
    // The count is read before it is raised, so with the default settings the waits are 5, 10, 20,
    // 40, 80 and then 120 seconds, where 160 would pass the cap. Loaded sets the count back to
    // zero.
    const double wait = std::min(settings_.maxRetrySeconds,
                                 settings_.retrySeconds * std::pow(2.0, slot.failuresInRow));
    ++slot.failuresInRow;
    slot.phase = Phase::Retrying;
    slot.due = now + wait;
    Post([this, adType] {
        if (adType == AdType::Banner && bannerListener) bannerListener->onBannerFailedToLoad();
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialFailedToLoad();
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoFailedToLoad();
    });
}

// The slot is already loading when the listener hears of it, so IsLoaded is false by then.
void HouseAds::Expired(int adType, Slot& slot, double now) {
    Load(adType, slot, now);
    Post([this, adType] {
        if (adType == AdType::Banner && bannerListener) bannerListener->onBannerExpired();
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialExpired();
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoExpired();
    });
}

// Taps on an advert that is no longer showing are ignored. The click is queued before anything can
// close the view, so it is reported ahead of the closing.
void HouseAds::Click(int adType) {
    Slot& slot = slots_[adType];
    if (slot.phase != Phase::Showing || !slot.creative) return;
    Post([this, adType] {
        if (adType == AdType::Banner && bannerListener) bannerListener->onBannerClicked();
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialClicked();
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoClicked();
    });
    // A copy is needed because Close clears slot.creative before the action runs.
    const std::string action = slot.creative->action;
    if (!action.empty() && HasAction(action)) {
        // The game takes over: a full-screen advert makes way for what it promoted, and its
        // closing is reported as for the close button. A rewarded card is never cut short.
        if (adType == AdType::Interstitial) Close(adType);
        if (adType != AdType::Rewarded) RunAction(action);
    } else if (!action.empty()) {
        // A creative that names an action does not fall back to its link when the game lacks that
        // action.
        Log::Info("adverts: the game offers no '" + action + "' here");
    } else if (testing_) {
        Log::Info("adverts: a test advert's link is not followed: " + slot.creative->link);
    } else if (!slot.creative->link.empty()) {
        Application::OpenURL(slot.creative->link);
    }
}

// The phase test makes a second tap or back press do nothing, so each showing reports one closing.
// Banners go through Hide instead.
void HouseAds::Close(int adType) {
    Slot& slot = slots_[adType];
    if (slot.phase != Phase::Showing || adType == AdType::Banner) return;
    // Read now and carried in the event, because the next Show resets it. It is true only if the
    // card played to its end.
    const bool finished = slot.finished;
    if (layer_) layer_->HideFullScreen();
    // The next advert of the kind is fetched as soon as this one is used up.
    Load(adType, slot, Time::Now());
    Post([this, adType, finished] {
        if (adType == AdType::Interstitial && interstitialListener)
            interstitialListener->onInterstitialClosed();
        if (adType == AdType::Rewarded && rewardedListener)
            rewardedListener->onRewardedVideoClosed(finished);
    });
}

}  // namespace engine
