// The save record as JSON, for people and for tests: quorna-save prints and reads this form.
// A list is {"items":[...],"capacity":N,"version":N,"tail":[...]}: its elements, the length of
// its backing array, its change counter and the stale entries behind the elements.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Scripts/Saves/SavesValuesData.h"

class SaveJson {
public:
    static nlohmann::json ToJson(const SavesValuesData& record);
    // Nothing, with the reason in `error`, for JSON of another shape (a missing key, a per-
    // language array without seven entries, a list whose items and tail do not fill its
    // capacity, a capacity that is no length the list could have grown to).
    static std::optional<SavesValuesData> FromJson(const nlohmann::json& json, std::string& error);
};
