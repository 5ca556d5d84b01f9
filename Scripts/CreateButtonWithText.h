// The letter tile board of the play screen. It reads the current language's words of the level in
// play, cuts them into two-unit slices and places them as tiles. The play controller (MainLogic)
// and the answer rows call it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Text.h"

class CreateButtonWithText : public engine::Component {
public:
    using String16 = engine::String16;

    // The words of the level in play, in file order; word index i is the i-th present file.
    std::vector<String16> textingame;

    // Appends the current language's words of every file of Translation::text_asset.
    void LoadTextFromREesources(const String16& langkey);
    // The two-unit slices of `words` from unit offset `getindex` (-1: from the start); the last
    // slice of an odd-length word has one unit.
    static std::vector<String16> SliceWords(const String16& words, int getindex);
    static bool IsNumberChetnoe(const String16& str);
};
