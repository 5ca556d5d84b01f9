// How hard each level reads, so that an author can see the curve over the levels: the tiles a
// stage puts on the board, the length of its words and, for English, how common they are by the
// size classes of Debian's SCOWL word lists (package scowl). Printed by quorna-lint --difficulty.
#pragma once

#include <map>
#include <string>
#include <vector>

class WordFrequency {
public:
    // Debian's folder of the SCOWL lists.
    static const char* const kDefaultFolder;

    // Reads english-words.N and american-words.N (N = 10 .. 95) from `folder`; false when none.
    bool Load(const std::string& folder);
    bool Loaded() const { return !classes.empty(); }
    // The SCOWL size class of an English word or phrase (its rarest part): 10 for the commonest
    // words, 95 for the rarest listed; 100 when no list holds it.
    int Class(const std::string& word) const;

private:
    std::map<std::string, int> classes;  // lower-case word -> smallest class listing it
};

struct LevelDifficulty {
    int level = 0;
    double tiles = 0;         // tiles of a stage's words, mean over stages and languages
    int mostTiles = 0;        // the fullest stage in any language
    double letters = 0;       // letters of a word, blanks and hyphens aside, mean over languages
    double englishClass = 0;  // mean SCOWL class of the English words; 0 without the lists
    double rare = 0;  // share of English words past class 50 (not in a mid-sized dictionary)
};

// The table quorna-lint --difficulty prints: a header, one line a level with a bar of its tiles.
std::string DifficultyTable(const std::vector<LevelDifficulty>& levels, bool withFrequency);
