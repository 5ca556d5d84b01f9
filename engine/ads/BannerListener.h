// What happens to the SDK's banner docked at the bottom of the screen, told to the game on the
// main thread. The height is in canvas pixels.
#pragma once

namespace engine {

class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void onBannerLoaded(int height, bool isPrecache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerShowFailed() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
};

}  // namespace engine
