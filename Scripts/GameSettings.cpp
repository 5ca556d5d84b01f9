#include "Scripts/GameSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
std::optional<GameSettings>& Loaded() {
    static std::optional<GameSettings> settings;
    return settings;
}

const char* kFile = "settings.json: ";

void Refuse(const char* key, const std::string& why) {
    engine::Log::Error(std::string(kFile) + key + " " + why + "; the default stays");
}

std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// A number within [min, max] (an integer one when `into` is); anything else keeps `into`. The
// value is checked as a double first: converting 1e30 to an int straight away is undefined.
template <class T>
void TakeNumber(const nlohmann::json& j, const char* key, T& into, double min, double max) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) return Refuse(key, "is not a number");
    const double v = it->get<double>();
    const bool whole = !std::is_integral_v<T> || std::floor(v) == v;
    if (!std::isfinite(v) || v < min || v > max || !whole) {
        std::ostringstream range;
        range << min << " to " << max;
        return Refuse(key, Shown(*it) + " is out of range (" +
                               (std::is_integral_v<T> ? "a whole number " : "") + range.str() +
                               ")");
    }
    into = T(v);
}

void TakeBool(const nlohmann::json& j, const char* key, bool& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) return Refuse(key, "is not true or false");
    into = it->get<bool>();
}

// A text of at most `maxLength` bytes that `fits`.
void TakeText(const nlohmann::json& j, const char* key, std::string& into, size_t maxLength,
              bool (*fits)(const std::string&), const char* what) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) return Refuse(key, "is not a text");
    const std::string& v = it->get_ref<const std::string&>();
    if (v.size() > maxLength || !fits(v)) return Refuse(key, Shown(*it) + " is not " + what);
    into = v;
}

bool IsLink(const std::string& v) {
    return engine::Application::IsSafeUrl(v);
}

// A store identifier: letters, digits, dots, underscores and dashes.
bool IsIdentifier(const std::string& v) {
    return !v.empty() && v.find_first_not_of(
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                             "0123456789._-") == std::string::npos;
}

// The advert service checks the key's form itself and says so; here only its length is bounded.
bool AnyText(const std::string&) {
    return true;
}

bool ReadBounded(const std::string& path, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return false;
    if (!std::filesystem::is_regular_file(status)) {
        engine::Log::Error(std::string(kFile) + "is not a plain file; the defaults stay");
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > GameSettings::kMaxFileBytes) {
        engine::Log::Error(std::string(kFile) + "is larger than " +
                           std::to_string(GameSettings::kMaxFileBytes / 1024) +
                           " KB; the defaults stay");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read up to the bound whatever the size said, in case the file grew meanwhile.
    text.resize(size_t(GameSettings::kMaxFileBytes) + 1);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > GameSettings::kMaxFileBytes) {
        engine::Log::Error(std::string(kFile) + "is larger than its bound; the defaults stay");
        return false;
    }
    return true;
}
}  // namespace

std::string GameSettings::DefaultPath() {
    return engine::Application::DataPath() + "/settings.json";
}

GameSettings GameSettings::Load(const std::string& path) {
    GameSettings s;
    std::string text;
    if (!ReadBounded(path, text)) return s;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("settings.json is not a JSON object; the defaults stay");
        return s;
    }
    TakeText(j, "storePageLink", s.storePageLink, 2048, IsLink, "an http(s) link");
    TakeText(j, "developerPageLink", s.developerPageLink, 2048, IsLink, "an http(s) link");
    TakeText(j, "gpURL", s.gpURL, 255, IsIdentifier, "an app identifier");
    TakeNumber(j, "indexLevel", s.indexLevel, 0, 1000000);
    TakeText(j, "adAppKey", s.adAppKey, 256, AnyText, "a key");
    TakeBool(j, "adTestMode", s.adTestMode);
    // An advert's timings: long enough to be any use, short enough that the player is never held.
    TakeNumber(j, "adLoadSeconds", s.adLoadSeconds, 0, 600);
    TakeNumber(j, "adRetrySeconds", s.adRetrySeconds, 0, 3600);
    TakeNumber(j, "adFailLoads", s.adFailLoads, -1, 1000000);
    TakeNumber(j, "adCloseSeconds", s.adCloseSeconds, 0, 30);
    TakeNumber(j, "adRewardedSeconds", s.adRewardedSeconds, 0, 300);
    TakeNumber(j, "adExpirySeconds", s.adExpirySeconds, 1, 86400);
    TakeText(j, "appleSubscriptionId", s.appleSubscriptionId, 255, IsIdentifier,
             "a store identifier");
    TakeText(j, "googlePlaySubscriptionId", s.googlePlaySubscriptionId, 255, IsIdentifier,
             "a store identifier");
    return s;
}

bool GameSettings::StorePageSet() const {
    return !storePageLink.empty() && !gpURL.empty() &&
           engine::Application::IsSafeUrl(storePageLink + gpURL);
}

bool GameSettings::DeveloperPageSet() const {
    return !developerPageLink.empty() && engine::Application::IsSafeUrl(developerPageLink);
}

const GameSettings& GameSettings::Get() {
    if (!Loaded()) {
        Loaded() = Load(DefaultPath());
        NoteMisplacedFile();
    }
    return *Loaded();
}

void GameSettings::NoteMisplacedFile() {
    // The save sits in the player's folder, so that is where a player looks for the settings too;
    // a file there does nothing, and the log says where the one that counts goes.
    const std::string misplaced = engine::Application::PersistentDataPath() + "/settings.json";
    std::error_code ec;
    if (misplaced == DefaultPath() || !std::filesystem::exists(misplaced, ec)) return;
    engine::Log::Info(misplaced +
                      " is not read: the settings are read from the content folder, as " +
                      DefaultPath());
}

// Destroys the cached object, so a reference kept from an earlier Get() must not be used
// afterwards.
void GameSettings::Reset() {
    Loaded().reset();
}
