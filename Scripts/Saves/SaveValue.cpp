/*
 * Moves the save record between this object and the file. Each method that changes the record
 * loads it first, alters it and writes all of it back, so changes other components have saved are
 * not overwritten with stale values.
 */
#include "Scripts/Saves/SaveValue.h"

#include <cstdint>

#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"

SaveValue::SaveValue() {
    for (auto& list : dopsmall) FillDopsmall(list);
}

void SaveValue::FillDopsmall(List& list) {
    for (int i = 0; i < 20; ++i) list.Add(0);
}

void SaveValue::LoadSave() {
    auto data = SavesXMLLogic::LoadSave();
    if (!data) return;
    // By name: the file's order of the list fields differs from ours.
    lanindex = data->lanindex;
    coins = data->coins;
    sound = data->sound;
    rate = data->rate;
    progress_ended_levels = data->progress_ended_levels;
    etap = data->etap;
    indexSolvedWords = std::move(data->indexSolvedWords);
    bighint = std::move(data->bighint);
    smallhint = std::move(data->smallhint);
    dopsmall = std::move(data->dopsmall);
}

void SaveValue::ValueSave() {
    SavesXMLLogic::SavesValues(*this);
}

void SaveValue::DeleteProgress() {
    LoadSave();
    int l = Translation::languageindex;
    // LoadSave has already refreshed the record here, but nothing is written.
    if (l < 0 || l >= 7) return;  // no language in play: nothing to close
    auto i = size_t(l);
    progress_ended_levels[i] += 1;
    indexSolvedWords[i].Clear();
    bighint[i].Clear();
    smallhint[i].Clear();
    dopsmall[i].Clear();
    etap[i] = 0;
    // FillDopsmall appends, so without the Clear above the list would grow from 20 entries to 40.
    FillDopsmall(dopsmall[i]);
    ValueSave();
}

std::string SaveValue::ShowCoins() {
    LoadSave();
    return std::to_string(coins);
}

void SaveValue::PlusCoins(int coi) {
    LoadSave();
    coins = WrappingAdd(coins, coi);
    ValueSave();
}

void SaveValue::MinusCoins(int coi) {
    LoadSave();
    // Unsigned arithmetic wraps where int overflow would be undefined: 10 - 100 becomes
    // 4294967206, which converts back to -90.
    coins = int(uint32_t(coins) - uint32_t(coi));
    ValueSave();
}
