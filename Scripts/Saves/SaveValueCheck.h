// Checks a save record as it is loaded and mends the values the game cannot use (a stage that is
// no stage, a language that does not exist, counts at the integer limits, word numbers outside a
// level), so that nothing later works on them or overflows. SavesXMLLogic calls it on every
// record it reads; quorna-save shows files as they are.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Saves/SavesValuesData.h"

class SaveValueCheck {
public:
    // Mends `record` in place to the nearest sound values; one line per mended field, for the log.
    // `atStart`: the record is the one a new run of the game starts from, left by a run that may
    // have stopped between two writes that belong together.
    static std::vector<std::string> Mend(SavesValuesData& record, bool atStart = true);

    // More completed levels than any game will have, far from the integer limit.
    static constexpr int kMaxLevels = 1 << 20;
    static constexpr int kWordsInLevel = 20;
};
