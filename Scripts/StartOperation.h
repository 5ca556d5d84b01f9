// The scrambler of level word files: every UTF-16 unit exclusive-or one fixed key. The game
// unscrambles with it when it reads a level's words; authors run the batch tool (quorna-scramble)
// over their level folders before the files are packed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Text.h"

class StartOperation : public engine::Component {
public:
    // The key. For every unit below U+0800 (Latin, Latin-1, Latin Extended, Greek, Cyrillic, the
    // blank, hyphen and line breaks) u ^ 0x1A2B lands in U+1800..U+1FFF: no surrogate (those
    // would not survive being stored as UTF-8), no control character and no white space (so the
    // batch tool's trim never eats a scrambled unit). Authors' punctuation such as U+2019 maps
    // outside the surrogates as well; only U+C000..U+C7FF (Hangul) would land in them.
    static constexpr uint16_t kKey = 0x1A2B;

    uint16_t secretKey = kKey;

    static engine::String16 Preobras(const engine::String16& str, uint16_t secretKey);
    static char16_t Operationc(char16_t character, uint16_t secretKey);

    // Scrambles, in place, every DataPath()/Resources/Level_N/text/M.txt for N 0..149 and
    // M 11..34, logging "done" once per level number.
    void StartCoding();
    static void EditorStartCoding();
};
