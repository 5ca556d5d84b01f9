// The player's save record as a component works with it: language, coins, sound and rate flags,
// and per language (index Translation::languageindex, 0..6) the completed-level count, the stage
// in progress and four lists of word indices of the open level.
//
// Every component that needs saved data owns its own SaveValue and uses it in three steps:
//
//     save.LoadSave();                                  // reload from the file first
//     save.coins += 3;
//     save.indexSolvedWords[L].Add(word);               // lists: Add, Set, RemoveAt, Clear...
//     save.dopsmall[L].Set(word, -1);                   // a list slot is changed through Set
//     save.ValueSave();                                 // write the whole record back at once
//
// Between uses the values are stale: they count only right after LoadSave(). Nothing is cached
// or shared; the file is the one copy all components share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/nrbf/Int32List.h"

class SaveValue {
public:
    using List = engine::Int32List;
    using PerLanguage = std::array<int, 7>;
    using Lists = std::array<List, 7>;

    // The new-player record: no language chosen, 210 coins, sound on, not rated, nothing
    // completed, and twenty 0 in every dopsmall list.
    SaveValue();

    // Takes over all ten fields from the file. When no record comes back (no file, or a file
    // that holds none and has no good copy beside it) the current values stay.
    void LoadSave();
    // Writes the whole record to the file. A failed write is logged and leaves the file as it was.
    void ValueSave();
    // Closes the open level of the current language: LoadSave, one more completed level, its four
    // lists emptied, stage 0, twenty 0 in dopsmall, ValueSave. Other languages, coins and flags
    // stay as read.
    void DeleteProgress();
    // LoadSave, then the coin balance as decimal text ("-90" when negative).
    std::string ShowCoins();
    // LoadSave, coins += coi, ValueSave.
    void PlusCoins(int coi);
    // coins + more as the game's integers have always added: wrapping, never undefined.
    static int WrappingAdd(int coins, int more) { return int(uint32_t(coins) + uint32_t(more)); }
    // LoadSave, coins -= coi, ValueSave. No lower bound: callers check the balance first.
    void MinusCoins(int coi);

    // Chosen language index; -1 = none chosen yet.
    int lanindex = -1;
    int coins = 210;
    bool sound = true;
    // The player has opened the store page from the rate dialog.
    bool rate = false;
    // Per language: completed levels, which is also the index of the one level open for play.
    PerLanguage progress_ended_levels{};
    // Per language: first word index of the stage in progress (0, 4, 8, 12 or 16).
    PerLanguage etap{};
    // Per language: words solved in the open level, in the order solved.
    Lists indexSolvedWords;
    // Per language: words given away whole by a hint.
    Lists bighint;
    // Per language: words that have had a hint.
    Lists smallhint;
    // Per language: one entry per word 0..19, the tiles revealed by square hints; -1 once the
    // word is solved or given away.
    Lists dopsmall;

    // Twenty 0 appended to `list`, as a new level starts.
    static void FillDopsmall(List& list);
};
