#include "Scripts/StatsKeeper.h"

#include <algorithm>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"

void StatsKeeper::Start() {
    started_ = true;
    Look();
}

void StatsKeeper::Update() {
    if (SavesXMLLogic::Writes() != writes_) Look();
}

void StatsKeeper::Look() {
    writes_ = SavesXMLLogic::Writes();
    saves.LoadSave();
    // Re-read each time: another screen (or a second look in the same frame) may have written.
    stats = PlayerStats::Load();
    int words = 20;
    if (board && !board->textingame.empty()) words = int(board->textingame.size());
    if (stats.Look(SavesValuesData(saves), words)) stats.Save();
}

void StatsKeeper::CountShuffle() {
    if (!started_) return;
    Look();
    stats.CountShuffle(Translation::languageindex);
    stats.Save();
}
