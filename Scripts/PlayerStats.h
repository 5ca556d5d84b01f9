// The player's statistics: words found and levels completed per language, hints bought by kind,
// coins earned and spent. They are not counted at the moment something happens but worked out
// from the save file: each look at the save compares it with what the statistics saw last and
// counts the difference. A word is in the save once it is found, so it is counted once whether
// the game is stopped before or after the statistics are written: the next look finds it.
// StatsKeeper drives it in the level scene; the statistics dialog and quorna-save read it.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

class SavesValuesData;

struct PlayerStats {
    struct Language {
        int64_t wordsFound = 0;
        int64_t levelsCompleted = 0;
        int64_t letterHints = 0;
        int64_t wordHints = 0;
        int64_t shuffles = 0;

        // What the last look saw of the open level: which level, its solved and given-away words
        // and the letters shown by hints, word by word.
        int level = 0;
        std::vector<int> solved;
        std::vector<int> given;
        std::vector<int> letters;
    };

    std::array<Language, 7> languages;
    int64_t coinsEarned = 0;
    int64_t coinsSpent = 0;
    // The coin balance at the last look.
    int64_t coins = 0;
    // False until the first look: that one takes the save as it is, counting the levels and words
    // already done, but no coins or hints, which the save does not tell.
    bool seen = false;

    // Counts what changed since the last look; true when anything did. `wordsInLevel` says how
    // many words the level just completed had (20 unless the board knows better).
    bool Look(const SavesValuesData& save, int wordsInLevel = 20);
    // A shuffle is free and leaves the save as it was: the hint logic's tap counts it here.
    void CountShuffle(int language);

    int64_t WordsFound() const;
    int64_t LevelsCompleted() const;
    int64_t LetterHints() const;
    int64_t WordHints() const;
    int64_t Shuffles() const;

    nlohmann::json ToJson() const;
    // A damaged or missing section reads as no statistics yet.
    static PlayerStats FromJson(const nlohmann::json& json);

    // The statistics section of the player's file.
    static PlayerStats Load();
    bool Save() const;
    static constexpr const char* kSection = "stats";
};
