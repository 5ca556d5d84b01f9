// The click player. Tile, photo, language and level taps play short sounds through
// SoundMain::ClickSound without touching the save file; the switch they follow, soundStatus, is
// copied from the save record when a SoundMain starts or SoundForButton runs.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

class SoundMain : public engine::Component {
public:
    // The process-wide copy of the sound switch; false until a SoundMain first starts.
    static inline bool soundStatus = false;

    SaveValue saves;

    void Start() override;

    // Plays source `index` under "soundgameobj" (0 the click, 1 the shuffle) when soundStatus
    // is on; with it off, nothing at all happens.
    static void ClickSound(int index);
    // Brings soundStatus in line with the saved switch and, when on, plays the click.
    void SoundForButton();
};
