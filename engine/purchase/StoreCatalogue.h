// The desktop store's catalogue file (store.json in the data folder): what it sells, at which
// price and currency, whether each product can be bought, and the switches a tester uses to
// provoke what a real store does now and then, from its "test" object or a file of their own
// beside it. See the README for the format.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/purchase/PurchaseTypes.h"

namespace engine {

class StoreCatalogue {
public:
    struct Entry {
        std::string id;
        ProductType type = ProductType::Consumable;
        // The title in English (or the only one), and by language code where the file gives
        // one a language.
        std::string title;
        std::map<std::string, std::string> titles;
        double price = 0;
        std::string currency;
        bool available = true;
        // The title in `language` ("fr"), else the English one.
        std::string TitleIn(const std::string& language) const;
    };
    // The tester's switches may also come from this file beside the catalogue: the object that
    // the catalogue's "test" would hold. The catalogue that ships has none.
    static constexpr const char* kSwitchesFile = "store-test.json";

    // Reads the file; nothing (and `error` says why) when it is missing or not a catalogue. An
    // entry without an id, or with an unknown type or a negative price, is left out and logged.
    static std::optional<StoreCatalogue> Load(const std::string& path, std::string& error);
    static std::optional<StoreCatalogue> Parse(const std::string& json, std::string& error);
    // The data folder's store.json.
    static std::string DefaultPath();

    const Entry* Find(const std::string& id) const;

    std::vector<Entry> products;
    // Tester's switches ("test" object of the file).
    // Initialisation answers OnInitializeFailed with this reason.
    std::optional<InitializationFailureReason> initializeFailure;
    // The services core's initialisation reports an error.
    bool servicesFailure = false;
    // Seconds between the start of purchasing and its answer.
    double readyDelaySeconds = 0;
    // Products whose Buy is declined; "*" declines every one.
    std::set<std::string> failingPurchases;
    // Ends the process right after a Buy is recorded, before the game hears of it: what a crash
    // between the payment and the game's save leaves behind.
    bool exitAfterBuy = false;
    // Formats prices for this locale instead of the player's (empty: the player's).
    std::string locale;

    bool PurchaseFails(const std::string& id) const;
    // Takes the switches of a "test" object over the ones set so far.
    void TakeSwitches(const nlohmann::json& switches);
};

}  // namespace engine
