/*
 * Keeps the process's one advert service behind a static owner and falls back to a do-nothing one.
 * The listener pointers are borrowed, so an owner must withdraw through ForgetListener while it is
 * still alive. Named actions are stored here and run by the installed service.
 */
#include "engine/ads/AdvertisingSdk.h"

namespace engine {

namespace {

class NoAdverts : public AdvertisingSdk {
public:
    void SetTesting(bool) override {}
    void MuteVideosIfCallsMuted(bool) override {}
    void Initialize(const std::string&, int, InitializationListener*) override {}
    bool IsLoaded(int) override { return false; }
    bool CanShow(int) override { return false; }
    bool Show(int) override { return false; }
    void Hide(int) override {}
};

std::unique_ptr<AdvertisingSdk>& Installed() {
    static std::unique_ptr<AdvertisingSdk> sdk;
    return sdk;
}

// Listener interfaces may sit at different offsets inside one object, so the cast to the most
// derived address is what makes them comparable with `owner`.
template <class T>
bool Same(T* listener, const void* owner) {
    return listener && dynamic_cast<const void*>(listener) == owner;
}

}  // namespace

// The reference dies with the next Install, so it should not be kept across one.
AdvertisingSdk& AdvertisingSdk::Current() {
    static NoAdverts none;
    auto& sdk = Installed();
    return sdk ? *sdk : none;
}

void AdvertisingSdk::Install(std::unique_ptr<AdvertisingSdk> sdk) {
    Installed() = std::move(sdk);
}

void AdvertisingSdk::RegisterAction(const std::string& name, std::function<void()> run) {
    if (run) {
        actions_[name] = std::move(run);
    } else {
        // Keeps empty functions out of the map, so HasAction means callable.
        actions_.erase(name);
    }
}

bool AdvertisingSdk::RunAction(const std::string& name) {
    auto it = actions_.find(name);
    if (it == actions_.end()) return false;
    // A copy: the action may register or take away actions itself.
    std::function<void()> run = it->second;
    run();
    return true;
}

void AdvertisingSdk::ForgetListener(const void* owner) {
    if (Same(bannerListener, owner)) bannerListener = nullptr;
    if (Same(interstitialListener, owner)) interstitialListener = nullptr;
    if (Same(rewardedListener, owner)) rewardedListener = nullptr;
    // Entries stay in the map with a null listener.
    for (auto& [type, listener] : initializationListeners) {
        if (Same(listener, owner)) listener = nullptr;
    }
}

}  // namespace engine
