// The settings of the player's file that the save record has no field for: high-contrast tiles.
// The settings screen writes them; the tile board's look follows them (HighContrastTiles).
#pragma once

struct PlayerSettings {
    bool highContrast = false;

    static PlayerSettings Load();
    bool Save() const;
    static constexpr const char* kSection = "settings";
};
