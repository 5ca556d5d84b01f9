// Keeps the player's statistics in step with the save file in the level scene: at start, and
// after every write of the save, it lets PlayerStats count what changed and writes the player's
// file. Sits on the play screen's controller; the statistics dialog reads what it wrote.
#pragma once

#include <cstdint>

#include "Scripts/PlayerStats.h"
#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

class CreateButtonWithText;

class StatsKeeper : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Looks at the save now (the dialog does, before it shows the figures).
    void Look();
    // The free shuffle leaves no trace in the save: its button counts it here.
    void CountShuffle();

    // The board, for how many words the level just completed had; may be null.
    CreateButtonWithText* board = nullptr;

private:
    SaveValue saves;
    PlayerStats stats;
    uint64_t writes_ = 0;
    bool started_ = false;
};
