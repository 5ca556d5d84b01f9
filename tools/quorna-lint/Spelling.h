// The level words against the Hunspell dictionaries Debian packages for the seven languages, and
// the short reviewed list of words a native speaker writes that a dictionary does not know yet.
// LevelLint asks it about every word when the author (or the test command) wants spelling
// checked; the build itself never needs a dictionary.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Hunspell;

class Spelling {
public:
    // Dictionary file names (NAME.aff, NAME.dic) by language index, and the Debian package of each.
    static const char* const kDictionaries[7];
    static const char* const kPackages[7];
    // The language codes the exceptions list uses: en fr ru es pt de it.
    static const char* const kCodes[7];
    // Debian's folder for Hunspell dictionaries.
    static const char* const kDefaultFolder;

    Spelling();
    ~Spelling();

    // True when this build was made with Hunspell; without it, Open fails with a message.
    static bool Available();

    // Opens the seven dictionaries in `folder`. False, with `error` naming the missing files and
    // their packages, when any cannot be opened.
    bool Open(const std::string& folder, std::string& error);

    // Reads the exceptions list: lines "CODE WORD...: reason", "#" comments and blank lines.
    // A line without a known code, a word or a reason is named in `errors`.
    bool LoadExceptions(const std::string& path, std::vector<std::string>& errors);
    // The same, from text already read (tests, and Load above).
    void ParseExceptions(const std::string& text, const std::string& name,
                         std::vector<std::string>& errors);

    // The parts of `word` (split at blanks, and at hyphens when the dictionary does not know the
    // hyphenated whole) that the language's dictionary does not know and the exceptions do not
    // list.
    std::vector<std::string> Unknown(int language, const std::string& word);

    // Exceptions no word has needed since they were loaded: "de Bagel".
    std::vector<std::string> Unused() const;

private:
    bool Knows(int language, const std::string& part);

    std::unique_ptr<Hunspell> dictionaries[7];
    // Listed words by language, each with whether a word has needed it.
    std::map<std::pair<int, std::string>, bool> exceptions;
};
