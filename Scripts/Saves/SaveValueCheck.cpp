#include "Scripts/Saves/SaveValueCheck.h"

#include <algorithm>

namespace {

std::string Where(const char* field, size_t l) {
    return std::string(field) + "[" + std::to_string(l) + "]";
}

// Keeps the elements that name a word of the level, each once, in their order. Removal keeps
// the list's inner form (backing array, counter) as the runtime would leave it.
bool MendWordList(engine::Int32List& list) {
    bool changed = false;
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
        int32_t w = list[i];
        bool repeated = list.IndexOf(w) < i;
        if (w < 0 || w >= SaveValueCheck::kWordsInLevel || repeated) {
            list.RemoveAt(i);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

std::vector<std::string> SaveValueCheck::Mend(SavesValuesData& r, bool atStart) {
    std::vector<std::string> mended;
    if (r.lanindex < -1 || r.lanindex > 6) {
        mended.push_back("lanindex " + std::to_string(r.lanindex) + " -> -1");
        r.lanindex = -1;
    }
    for (size_t l = 0; l < 7; ++l) {
        int& ended = r.progress_ended_levels[l];
        int sound = std::clamp(ended, 0, kMaxLevels);
        if (sound != ended) {
            mended.push_back(Where("progress_ended_levels", l) + " " + std::to_string(ended) +
                             " -> " + std::to_string(sound));
            ended = sound;
        }
        // A stage starts at word 0, 4, 8, 12 or 16.
        int& etap = r.etap[l];
        int stage = std::clamp(etap, 0, kWordsInLevel - 4) / 4 * 4;
        if (stage != etap) {
            mended.push_back(Where("etap", l) + " " + std::to_string(etap) + " -> " +
                             std::to_string(stage));
            etap = stage;
        }
        if (MendWordList(r.indexSolvedWords[l]))
            mended.push_back(Where("indexSolvedWords", l) + ": words outside the level or twice");
        // The stage moves on in a write of its own after its fourth word: a game that stopped
        // between the two left a stage with nothing to find, which would never move on. While
        // the game runs, that state between the two writes is its own and is left alone.
        auto solvedAll = [&](int first) {
            for (int w = first; w < first + 4; ++w) {
                if (!r.indexSolvedWords[l].Contains(w)) return false;
            }
            return true;
        };
        const int was = etap;
        while (atStart && etap < kWordsInLevel - 4 && solvedAll(etap)) etap += 4;
        if (etap != was) {
            mended.push_back(Where("etap", l) + " " + std::to_string(was) + " -> " +
                             std::to_string(etap) + ": its stage was all found");
        }
        // Likewise the level's close after its last word: all twenty found and the level still
        // open would leave nothing to find. It is closed as the game closes a level.
        bool allFound = r.indexSolvedWords[l].Count() == kWordsInLevel;
        for (int w = 0; allFound && w < kWordsInLevel; ++w)
            allFound = r.indexSolvedWords[l].Contains(w);
        if (atStart && allFound && r.progress_ended_levels[l] < kMaxLevels) {
            r.progress_ended_levels[l] += 1;
            r.indexSolvedWords[l].Clear();
            r.bighint[l].Clear();
            r.smallhint[l].Clear();
            r.dopsmall[l].Clear();
            for (int w = 0; w < kWordsInLevel; ++w) r.dopsmall[l].Add(0);
            etap = 0;
            mended.push_back(Where("progress_ended_levels", l) +
                             ": its level was all found and is closed");
        }
        if (MendWordList(r.bighint[l]))
            mended.push_back(Where("bighint", l) + ": words outside the level or twice");
        if (MendWordList(r.smallhint[l]))
            mended.push_back(Where("smallhint", l) + ": words outside the level or twice");
        // One entry a word: -1 (done), 0 (nothing revealed) or a count of revealed tiles. A
        // short list is sound: every reader checks the word against its count.
        auto& dop = r.dopsmall[l];
        bool dopMended = false;
        for (int32_t i = 0; i < dop.Count(); ++i) {
            if (dop[i] < -1 || dop[i] > kWordsInLevel * 2) dopMended |= dop.Set(i, 0);
        }
        if (dopMended) mended.push_back(Where("dopsmall", l) + ": entries out of range");
    }
    return mended;
}
