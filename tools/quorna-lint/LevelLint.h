// Checks level content the way the game will read it: every level's 20 word files and 5 photos,
// one word per language in each file, the words of each stage within the 20-tile board and each
// one spellable. Used by quorna-lint (authors, and the build over the sample packages) and its
// tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/quorna-lint/Difficulty.h"

class Spelling;

class LevelLint {
public:
    struct Problem {
        bool error = true;  // false: a warning
        std::string text;   // "level 3, 12.txt, German: ..."
    };

    // A level's files as read from a folder or a package: bytes by file number.
    struct Level {
        int index = 0;
        std::map<int, std::string> texts;   // 11..30, plain or scrambled
        std::map<int, std::string> images;  // 1..5
    };

    // Reads a content folder (Level_N/ folders, directly or under Resources/), a package file, or
    // a folder of packages. False, with a problem, when nothing can be read.
    bool Load(const std::string& path);
    void Check();

    const std::vector<Level>& Levels() const { return levels; }
    const std::vector<Problem>& Problems() const { return problems; }
    bool HasErrors() const;
    // Each level's words, one line a language, stages split by " | ".
    std::vector<std::string> WordLines() const;

    // The current-language words of one word file as the game reads them (plain or scrambled).
    static std::vector<std::string> WordsOf(const std::string& bytes, int language);

    // A word used more than once in one language, with where: "level 3, stage 2".
    struct Repeat {
        int language = 0;
        std::string word;
        std::vector<std::string> places;
    };
    // Every word (letter case aside, as the board shows capitals) that comes more than once in
    // one language over all loaded levels.
    std::vector<Repeat> Repeats() const;
    // The repeats the bundled levels keep on purpose: one word for two different pictures, where
    // the language has no other (French ballon: ball and balloon, trèfle: clover and clubs;
    // Spanish reloj: clock and watch, cometa: comet and kite; German Kreuz: cross and clubs).
    static bool RepeatAllowed(int language, const std::string& word);
    // Adds a warning for each repeat that is not allowed.
    void CheckRepeats();

    // The clue pictures of every stage, as make_pictures.sh composes them: lines "LEVEL STAGE
    // PICTURE...", one picture part a word. False, with a problem, when the file cannot be read.
    bool LoadClues(const std::string& path);
    // Each loaded stage has its line, with as many parts as words, and no picture stands for two
    // different words anywhere (the player could not tell which one is meant).
    void CheckClues();

    // Every word against its language's dictionary (part by part), with the exceptions `spelling`
    // holds; an exception no word needs is a warning.
    void CheckSpelling(Spelling& spelling);

    // Each level's measures for quorna-lint --difficulty; English frequency when `frequency` has
    // its lists.
    std::vector<LevelDifficulty> Difficulty(const WordFrequency& frequency) const;

    std::vector<Level> levels;

private:
    void CheckLevel(const Level& level);
    void CheckSpellable(int level, int stage, int language, const std::vector<std::string>& words);
    void Add(bool error, std::string text) { problems.push_back({error, std::move(text)}); }
    bool LoadPackage(const std::string& path);
    bool LoadFolder(const std::string& path);

    std::vector<Problem> problems;
    std::string cluesName;                                          // "clues.txt"
    std::map<std::pair<int, int>, std::vector<std::string>> clues;  // (level, stage) -> parts
};
