#include "Scripts/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
std::optional<GameSettings>& Loaded() {
    static std::optional<GameSettings> settings;
    return settings;
}

template <class T>
void Take(const nlohmann::json& j, const char* key, T& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        into = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::Log::Error(std::string("settings.json: ") + key + " has the wrong type");
    }
}
}  // namespace

std::string GameSettings::DefaultPath() {
    return engine::Application::DataPath() + "/settings.json";
}

GameSettings GameSettings::Load(const std::string& path) {
    GameSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) return s;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("settings.json is not a JSON object; the defaults stay");
        return s;
    }
    Take(j, "storePageLink", s.storePageLink);
    Take(j, "developerPageLink", s.developerPageLink);
    Take(j, "gpURL", s.gpURL);
    Take(j, "indexLevel", s.indexLevel);
    Take(j, "adAppKey", s.adAppKey);
    Take(j, "adTestMode", s.adTestMode);
    Take(j, "adLoadSeconds", s.adLoadSeconds);
    Take(j, "adRetrySeconds", s.adRetrySeconds);
    Take(j, "adFailLoads", s.adFailLoads);
    Take(j, "adCloseSeconds", s.adCloseSeconds);
    Take(j, "adRewardedSeconds", s.adRewardedSeconds);
    Take(j, "adExpirySeconds", s.adExpirySeconds);
    Take(j, "appleSubscriptionId", s.appleSubscriptionId);
    Take(j, "googlePlaySubscriptionId", s.googlePlaySubscriptionId);
    return s;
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

void GameSettings::Reset() {
    Loaded().reset();
}
