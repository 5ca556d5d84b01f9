/*
 * Gathers the advert source and timings into one settings record, installs a HouseAds built from
 * it as the current SDK, and returns the guard whose destructor uninstalls it.
 */
#include "Scripts/ADS/HouseAdverts.h"

#include <memory>
#include <string>

#include "Scripts/GameSettings.h"
#include "engine/ads/HouseAds.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/core/Application.h"

HouseAdvertsRun::~HouseAdvertsRun() {
    engine::AdvertisingSdk::Install(nullptr);
}

HouseAdvertsRun InstallHouseAdverts() {
    const GameSettings& s = GameSettings::Get();
    engine::HouseAds::Settings settings;
    settings.source.folder = engine::Application::DataPath() + "/AssetBundles/adverts";
    // Trailing slashes are cut so that "server//" leads to "server/adverts". With no server set,
    // serverUrl and cacheDir keep their defaults.
    std::string server = engine::PackageDelivery::ServerUrl();
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (!server.empty()) {
        settings.source.serverUrl = server + "/adverts";
        settings.source.cacheDir = engine::PackageDelivery::CacheDir() + "/adverts";
    }
    settings.loadSeconds = s.adLoadSeconds;
    settings.retrySeconds = s.adRetrySeconds;
    settings.failLoads = s.adFailLoads;
    settings.closeAfterSeconds = s.adCloseSeconds;
    settings.rewardedSeconds = s.adRewardedSeconds;
    settings.expirySeconds = s.adExpirySeconds;
    engine::AdvertisingSdk::Install(std::make_unique<engine::HouseAds>(std::move(settings)));
    // Builds the guard directly in the caller's object; it cannot be copied, and no temporary
    // uninstalls the adverts early.
    return {};
}
