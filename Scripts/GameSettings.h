// The game's few settings: the store-page and developer-page links, the app's store identifier
// (gpURL), the completed-level count at which the reset button is offered (indexLevel) and the
// coin store's subscription identifiers. They come from "settings.json" in the content folder
// (Application::DataPath), read once at start; a missing file or key, or a value out of its range,
// keeps the default. One in the player's folder is not read, and the log says so. The level
// scene's builder, the dialogs and the store client read them.
#pragma once

#include <cstdint>
#include <string>

struct GameSettings {
    // Ends in the query key "id="; the rate dialog appends gpURL. The game ships no links: a
    // distributor sets the pages that exist for their build, and a button whose page is not set
    // is not shown (nor the rate dialog, which exists for its link alone).
    std::string storePageLink;
    std::string developerPageLink;
    std::string gpURL = "org.quorna.wordgame";
    int indexLevel = 10;
    // The advert service's key for this app (48 lowercase hexadecimal characters), whether its
    // adverts run in test mode, and the house adverts' timings in seconds (failLoads: that many
    // first loads fail, -1 all), so that tests and scripts can make loads instant or failing.
    std::string adAppKey = "655707e39b48d5401ea229e5fc2f8dfd2bead01bc724531c";
    bool adTestMode = false;
    double adLoadSeconds = 1.5;
    double adRetrySeconds = 5;
    int adFailLoads = 0;
    double adCloseSeconds = 3;
    double adRewardedSeconds = 0;
    double adExpirySeconds = 1800;
    // The coin store's subscription as the two phone stores know it.
    std::string appleSubscriptionId = "com.tamberlo.quorna.subscription.apple";
    std::string googlePlaySubscriptionId = "com.tamberlo.quorna.subscription.googleplay";

    // A page to open is set, and is a link the system may be asked to open.
    bool StorePageSet() const;
    bool DeveloperPageSet() const;

    // The settings of this run: read from the content folder on first use.
    static const GameSettings& Get();
    // Reads a settings file over the defaults. Every value is checked against its type and range;
    // one that is not fit (or a file that is not JSON, or larger than kMaxFileBytes) is logged and
    // its default stays.
    static GameSettings Load(const std::string& path);
    static constexpr uintmax_t kMaxFileBytes = 64 * 1024;
    // The content folder's file name.
    static std::string DefaultPath();
    // Logs that a settings.json in the player's folder is not read, and which one is.
    static void NoteMisplacedFile();
    // Makes the next Get() read the file again (tests, a changed data folder).
    static void Reset();
};
