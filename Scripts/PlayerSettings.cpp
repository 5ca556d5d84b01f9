/*
 * Keeps the high-contrast flag in the player's file; a missing or non-boolean value reads as
 * false, and saving leaves the section's other keys alone.
 */
#include "Scripts/PlayerSettings.h"

#include "Scripts/PlayerFile.h"

PlayerSettings PlayerSettings::Load() {
    PlayerSettings s;
    nlohmann::json json = PlayerFile::Section(kSection);
    if (auto it = json.find("highContrast"); it != json.end() && it->is_boolean())
        s.highContrast = it->get<bool>();
    return s;
}

bool PlayerSettings::Save() const {
    nlohmann::json json = PlayerFile::Section(kSection);
    json["highContrast"] = highContrast;
    return PlayerFile::WriteSection(kSection, json);
}
