// High-contrast letter tiles: black letters and a black edge on the white face, for players who
// find the pastel tiles hard to read. Sits on the play screen's controller and, while the
// setting is on, gives every tile of the board that look each frame (the board makes and
// recolours tiles as the level goes on).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CreateButtonWithText;
class PrefabComponents;

class HighContrastTiles : public engine::Component {
public:
    CreateButtonWithText* board = nullptr;
    // The setting as the player's file holds it; the settings screen changes it through Set.
    static bool on;

    void Start() override;
    void Update() override;
    static void Set(bool value);

private:
    // Each tile's own colours, put back when the setting goes off: letters, edge, rim.
    struct Look {
        engine::Color text, border, rim;
    };
    std::map<PrefabComponents*, Look> own_;
};
