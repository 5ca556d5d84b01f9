// The advertising seam's double for scene tests: it records every call the game makes, answers
// "is loaded" and "can show" as the test sets them, and lets the test play the SDK's part by
// calling the registered listeners, as the SDK would on the main thread.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdvertisingSdk.h"

class ScriptedAdSdk : public engine::AdvertisingSdk {
public:
    void SetTesting(bool testing) override { calls.push_back("SetTesting " + Flag(testing)); }
    void MuteVideosIfCallsMuted(bool mute) override {
        calls.push_back("MuteVideosIfCallsMuted " + Flag(mute));
    }
    void Initialize(const std::string& appKey, int adType,
                    engine::InitializationListener* listener) override {
        initializationListeners[adType] = listener;
        calls.push_back("Initialize " + appKey + " " + std::to_string(adType));
    }
    bool IsLoaded(int adType) override {
        calls.push_back("IsLoaded " + std::to_string(adType));
        return loaded[adType];
    }
    bool CanShow(int adType) override {
        calls.push_back("CanShow " + std::to_string(adType));
        return showable[adType];
    }
    bool Show(int adType) override {
        calls.push_back("Show " + std::to_string(adType));
        return showable[adType];
    }
    void Hide(int adType) override { calls.push_back("Hide " + std::to_string(adType)); }

    engine::BannerListener* Banner() const { return bannerListener; }
    engine::InterstitialListener* Interstitial() const { return interstitialListener; }
    engine::RewardedVideoListener* Rewarded() const { return rewardedListener; }
    engine::InitializationListener* Initialization(int adType) {
        return initializationListeners[adType];
    }

    int Count(const std::string& call) const {
        return int(std::count(calls.begin(), calls.end(), call));
    }
    // A tap on an advert that leads to the game's action `name`, as an SDK would make it.
    bool TapAdvertFor(const std::string& name) { return RunAction(name); }
    // Makes every kind loaded and showable.
    void OfferAll() {
        for (int type :
             {engine::AdType::Banner, engine::AdType::Interstitial, engine::AdType::Rewarded}) {
            loaded[type] = showable[type] = true;
        }
    }

    std::vector<std::string> calls;
    std::map<int, bool> loaded;
    std::map<int, bool> showable;

private:
    static std::string Flag(bool b) { return b ? "on" : "off"; }
};
