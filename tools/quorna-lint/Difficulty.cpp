/*
 * Rates English words by the first SCOWL list that holds them and lays out level figures as a text
 * table. Load fills one map from word to class and Class looks up each part of a phrase in it, so
 * Load has to run first. DifficultyTable does not touch the map: it prints numbers its caller has
 * worked out.
 */
#include "tools/quorna-lint/Difficulty.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

const char* const WordFrequency::kDefaultFolder = "/usr/share/dict/scowl";

namespace {

std::string Lower(std::string s) {
    // SCOWL's lists are in ASCII and Latin-1 letters; English level words need no more.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool WordFrequency::Load(const std::string& folder) {
    // The order has to be ascending: emplace keeps the entry already there, so a word in both the
    // 10 and the 35 list stays at 10. A list that cannot be opened yields no lines and is passed
    // over.
    static const int kClasses[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
    for (int size : kClasses) {
        for (const char* list : {"english-words.", "american-words."}) {
            std::ifstream in(fs::path(folder) / (list + std::to_string(size)));
            std::string word;
            while (std::getline(in, word)) {
                if (word.empty()) continue;
                // The lists are sorted by class, so the first class that lists a word is its own.
                classes.emplace(Lower(word), size);
            }
        }
    }
    return Loaded();
}

int WordFrequency::Class(const std::string& word) const {
    int rarest = 0;
    std::string part;
    std::istringstream parts(word);
    while (std::getline(parts, part, ' ')) {
        if (part.empty()) continue;
        auto it = classes.find(Lower(part));
        // A hyphenated phrase such as "x-ray" is listed whole, or by its parts.
        int c = it != classes.end() ? it->second : 100;
        if (c == 100 && part.find('-') != std::string::npos) {
            // Starts again from 0 so that the rarest piece decides: pieces of class 10 and 35 give
            // 35, and one unlisted piece gives 100.
            c = 0;
            std::istringstream pieces(part);
            std::string piece;
            while (std::getline(pieces, piece, '-')) {
                if (piece.empty()) continue;
                auto p = classes.find(Lower(piece));
                c = std::max(c, p != classes.end() ? p->second : 100);
            }
        }
        rarest = std::max(rarest, c);
    }
    // Still 0 when nothing was looked up, as for an empty word, which then counts as unlisted.
    return rarest ? rarest : 100;
}

std::string DifficultyTable(const std::vector<LevelDifficulty>& levels, bool withFrequency) {
    std::string out = "level  tiles  fullest  letters";
    out += withFrequency ? "  en class  en rare" : "";
    out += "  tiles a stage (20 = a full board)\n";
    char line[160];
    for (const auto& d : levels) {
        std::snprintf(line, sizeof line, "%5d  %5.1f  %7d  %7.1f", d.level, d.tiles, d.mostTiles,
                      d.letters);
        out += line;
        if (withFrequency) {
            std::snprintf(line, sizeof line, "  %8.0f  %6.0f%%", d.englishClass, d.rare * 100);
            out += line;
        }
        // One mark a tile, rounded: 17.6 tiles draw 18.
        out += "  " + std::string(size_t(std::lround(d.tiles)), '#') + "\n";
    }
    return out;
}
