/*
 * Turns the JSON text of a catalogue into products and tester's switches. Loading reads the file
 * and parses it, and only a catalogue that parsed then takes the switches from the separate file
 * beside it, so those are applied after the catalogue's own "test" object. Broken outer structure
 * fails the whole parse with an error, while a bad product or a field of the wrong type is logged
 * and the rest still loads.
 */
#include "engine/purchase/StoreCatalogue.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

std::optional<ProductType> TypeOf(const std::string& s) {
    if (s == "consumable") return ProductType::Consumable;
    if (s == "nonconsumable" || s == "non-consumable") return ProductType::NonConsumable;
    if (s == "subscription") return ProductType::Subscription;
    return std::nullopt;
}

// False, or a value neither boolean nor string, gives no reason, so a later switches object can
// cancel a failure set by an earlier one. A string that names no known reason still provokes a
// failure, as PurchasingUnavailable.
std::optional<InitializationFailureReason> ReasonOf(const json& v) {
    if (v.is_boolean()) {
        if (!v.get<bool>()) return std::nullopt;
        return InitializationFailureReason::PurchasingUnavailable;
    }
    if (!v.is_string()) return std::nullopt;
    for (auto r : {InitializationFailureReason::PurchasingUnavailable,
                   InitializationFailureReason::NoProductsAvailable,
                   InitializationFailureReason::AppNotKnown}) {
        if (v.get<std::string>() == ToString(r)) return r;
    }
    return InitializationFailureReason::PurchasingUnavailable;
}

// A missing or null key yields the fallback silently; a value of the wrong type is logged first.
// "readyDelaySeconds": "2" is a string, for example, so it is logged and read as 0.
template <class T>
T Value(const json& obj, const char* key, T fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Log::Error(std::string("store.json: ") + key + " has the wrong type");
        return fallback;
    }
}

}  // namespace

std::string StoreCatalogue::DefaultPath() {
    return Application::DataPath() + "/store.json";
}

std::optional<StoreCatalogue> StoreCatalogue::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no store catalogue at " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto catalogue = Parse(text.str(), error);
    // The tester's own switches, in a file of their own beside the catalogue that ships.
    std::string switchesPath =
        (std::filesystem::path(path).parent_path() / kSwitchesFile).string();
    std::ifstream switches(switchesPath, std::ios::binary);
    if (catalogue && switches) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so ends in the else branch.
        json t = json::parse(switches, nullptr, false);
        if (t.is_object()) {
            catalogue->TakeSwitches(t);
            Log::Info("store: tester's switches from " + switchesPath);
        } else {
            Log::Error("store: " + switchesPath + " is not a JSON object; it is ignored");
        }
    }
    return catalogue;
}

// The code must match a key exactly: "fr-CA" does not find a title stored under "fr".
std::string StoreCatalogue::Entry::TitleIn(const std::string& language) const {
    auto it = titles.find(language);
    return it != titles.end() ? it->second : title;
}

std::optional<StoreCatalogue> StoreCatalogue::Parse(const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    // The order matters: indexing a non-object throws, and indexing a missing key would insert it.
    if (j.is_discarded() || !j.is_object() || !j.contains("products") ||
        !j["products"].is_array()) {
        error = "the store catalogue is not an object with a \"products\" list";
        return std::nullopt;
    }
    StoreCatalogue c;
    for (const json& p : j["products"]) {
        if (!p.is_object()) continue;
        Entry e;
        e.id = Value<std::string>(p, "id", "");
        auto type = TypeOf(Value<std::string>(p, "type", "consumable"));
        // One title, or one a language ({"en": ..., "fr": ...}).
        if (auto t = p.find("title"); t != p.end() && t->is_object()) {
            for (const auto& [language, title] : t->items()) {
                if (title.is_string()) e.titles[language] = title.get<std::string>();
            }
            // Without an "en" title the id stands in: "coins" with only a "fr" title shows "coins"
            // to every language but French.
            e.title = e.titles.count("en") ? e.titles["en"] : e.id;
        } else {
            e.title = Value<std::string>(p, "title", e.id);
        }
        e.price = Value<double>(p, "price", 0);
        e.currency = Value<std::string>(p, "currency", "USD");
        e.available = Value<bool>(p, "available", true);
        if (e.id.empty() || !type || e.price < 0) {
            Log::Error(
                "store.json: a product without an id, of an unknown type or with a "
                "negative price is left out");
            continue;
        }
        e.type = *type;
        c.products.push_back(std::move(e));
    }
    if (auto t = j.find("test"); t != j.end() && t->is_object()) c.TakeSwitches(*t);
    return c;
}

// Keys left out do not all behave alike. The Value lines assign their defaults, so a second object
// without "locale" empties it; initializeFailure keeps its earlier value, and failPurchases only
// ever adds ids.
void StoreCatalogue::TakeSwitches(const nlohmann::json& switches) {
    StoreCatalogue& c = *this;
    const json* t = &switches;
    {
        if (auto f = t->find("initializeFailure"); f != t->end())
            c.initializeFailure = ReasonOf(*f);
        c.servicesFailure = Value<bool>(*t, "servicesFailure", false);
        c.readyDelaySeconds = std::max(0.0, Value<double>(*t, "readyDelaySeconds", 0));
        c.exitAfterBuy = Value<bool>(*t, "exitAfterBuy", false);
        c.locale = Value<std::string>(*t, "locale", "");
        if (auto f = t->find("failPurchases"); f != t->end()) {
            if (f->is_string()) c.failingPurchases.insert(f->get<std::string>());
            if (f->is_array()) {
                for (const json& id : *f) {
                    if (id.is_string()) c.failingPurchases.insert(id.get<std::string>());
                }
            }
        }
    }
}

// The first of several entries with the same id wins. The pointer goes into products, so it is
// good only while that vector is unchanged and the catalogue lives.
const StoreCatalogue::Entry* StoreCatalogue::Find(const std::string& id) const {
    for (const Entry& e : products) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool StoreCatalogue::PurchaseFails(const std::string& id) const {
    return failingPurchases.count("*") || failingPurchases.count(id);
}

}  // namespace engine
