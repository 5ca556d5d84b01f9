/*
 * Loads levels from a package, a folder of packages or a folder of plain files, then checks their
 * photos, words, picture clues and spelling and gathers what it finds as problems. Load, and
 * LoadClues for the picture lines, have to run before the checks, which read the levels and clues
 * they leave behind. Words come out of a file through WordsOf, which runs the game's own reader,
 * so the checks and reports work on what the game would show. A word's stage follows from its file
 * number: 11 to 30, four files to each of five stages.
 */
#include "tools/quorna-lint/LevelLint.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"
#include "tools/quorna-lint/Spelling.h"

namespace fs = std::filesystem;
using engine::String16;

namespace {

// Indexed by the language number, 0 to 6, so the order has to match Translation::langKey and
// Spelling::kDictionaries.
const char* const kLanguageNames[7] = {"English",    "French", "Russian", "Spanish",
                                       "Portuguese", "German", "Italian"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Authors' folders hold plain files, packages scrambled ones: plain text shows a short key.
String16 PlainText(const std::string& bytes) {
    String16 text = engine::Utf8ToUtf16(bytes);
    for (const auto& key : Translation::langKey)
        if (engine::Contains(text, key)) return text;
    // The call that scrambles in WordsOf also unscrambles here, so text without a key is taken to
    // be scrambled.
    return StartOperation::Preobras(text, StartOperation::kKey);
}

std::string Where(int level, const std::string& file, int language = -1) {
    std::string s = "level " + std::to_string(level) + ", " + file;
    if (language >= 0) s += std::string(", ") + kLanguageNames[language];
    return s + ": ";
}

}  // namespace

std::vector<std::string> LevelLint::WordsOf(const std::string& bytes, int language) {
    auto asset = std::make_shared<engine::TextAsset>();
    // The game reads scrambled files only; hand it the file the way a package holds it.
    asset->bytes =
        engine::Utf16ToUtf8(StartOperation::Preobras(PlainText(bytes), StartOperation::kKey));
    // The reader takes its input from static members of Translation, so they are pointed at this
    // one file and put back afterwards. Calls must not overlap with each other or with other code
    // that uses those members.
    auto savedAssets = Translation::text_asset;
    int savedLanguage = Translation::languageindex;
    Translation::text_asset = {asset};
    Translation::languageindex = language;
    CreateButtonWithText board;
    board.LoadTextFromREesources(Translation::langKey[size_t(language)]);
    Translation::text_asset = savedAssets;
    Translation::languageindex = savedLanguage;
    std::vector<std::string> words;
    for (const auto& w : board.textingame) words.push_back(engine::Utf16ToUtf8(w));
    return words;
}

// What lies at the path decides how it is read: a file is a package, a folder with Resources
// inside is read from there, and one with level_N files is a set of packages. The level folder
// reading comes last because it takes whatever the other cases left and reports a problem when it
// finds no level.
bool LevelLint::Load(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return LoadPackage(path);
    if (!fs::is_directory(path, ec)) {
        Add(true, path + ": not a file or folder");
        return false;
    }
    if (fs::is_directory(fs::path(path) / "Resources")) return LoadFolder(path + "/Resources");
    bool packages = false;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(path, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        if (fs::is_regular_file(f) &&
            std::regex_match(f.filename().string(), std::regex("level_[0-9]+"))) {
            packages = true;
            // A package that fails to load ends the whole load; the levels read before it stay.
            if (!LoadPackage(f.string())) return false;
        }
    }
    if (packages) {
        // Sorted by number, since the file names put level_10 before level_2.
        std::sort(levels.begin(), levels.end(),
                  [](const Level& a, const Level& b) { return a.index < b.index; });
        return true;
    }
    return LoadFolder(path);
}

bool LevelLint::LoadPackage(const std::string& path) {
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(path, &error);
    if (!bundle) {
        Add(true, path + ": " + error);
        return false;
    }
    // Groups 1 to 3 are the level, the kind and the file number:
    // Assets/Resources/level_3/text/12.txt becomes texts[12] of level 3.
    const std::regex entry(R"(Assets/Resources/level_([0-9]+)/(image|text)/([0-9]+)\.(jpg|txt))");
    for (const auto& name : bundle->GetAllAssetNames()) {
        std::smatch m;
        if (!std::regex_match(name, m, entry)) {
            Add(false, path + ": " + name + " is not a level asset");
            continue;
        }
        int index = std::stoi(m[1]);
        // A level is made at its first asset and later ones join it, even from another package.
        auto it = std::find_if(levels.begin(), levels.end(),
                               [&](const Level& l) { return l.index == index; });
        if (it == levels.end()) {
            levels.push_back({index, {}, {}});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = levels.end() - 1;
        }
        std::string bytes;
        if (!bundle->ReadBytes(name, bytes)) {
            Add(true, Where(index, name) + "cannot be read");
            continue;
        }
        (m[2] == "image" ? it->images : it->texts)[std::stoi(m[3])] = std::move(bytes);
    }
    return true;
}

// Folders with other names are skipped without a problem. A missing text or image folder leaves
// its map empty, because the iterator given an error_code then yields nothing, and CheckLevel
// reports the absent files.
bool LevelLint::LoadFolder(const std::string& path) {
    std::error_code ec;
    const std::regex levelName("[Ll]evel_([0-9]+)");
    for (const auto& dir : fs::directory_iterator(path, ec)) {
        std::smatch m;
        std::string name = dir.path().filename().string();
        if (!dir.is_directory() || !std::regex_match(name, m, levelName)) continue;
        Level level{std::stoi(m[1]), {}, {}};
        // atoi gives 0 for a name that does not start with a number. The checks read photos 1 to 5
        // and word files 11 to 30, so key 0 is ignored.
        for (const auto& f : fs::directory_iterator(dir.path() / "text", ec))
            if (f.path().extension() == ".txt")
                level.texts[std::atoi(f.path().stem().c_str())] = ReadFile(f.path());
        for (const auto& f : fs::directory_iterator(dir.path() / "image", ec))
            if (f.path().extension() == ".jpg")
                level.images[std::atoi(f.path().stem().c_str())] = ReadFile(f.path());
        levels.push_back(std::move(level));
    }
    std::sort(levels.begin(), levels.end(),
              [](const Level& a, const Level& b) { return a.index < b.index; });
    if (levels.empty()) {
        Add(true, path + ": no level folders (Level_N) and no packages (level_N)");
        return false;
    }
    return true;
}

void LevelLint::Check() {
    for (const auto& level : levels) CheckLevel(level);
}

void LevelLint::CheckLevel(const Level& level) {
    const int n = level.index;
    for (int p = 1; p <= 5; ++p) {
        std::string file = std::to_string(p) + ".jpg";
        auto it = level.images.find(p);
        if (it == level.images.end()) {
            Add(true, Where(n, file) + "photo missing");
        } else if (!engine::DecodeImage(it->second.data(), it->second.size(), file)) {
            Add(true, Where(n, file) + "photo does not decode");
        }
    }
    // Tiles a stage needs, and its words, by language and stage.
    int tiles[7][5] = {};
    std::vector<std::string> stageWords[7][5];
    // (m - 11) / 4 is the stage counted from 0: files 11 to 14 give 0, 15 to 18 give 1 and 27 to
    // 30 give 4. A missing file is reported and left out of its stage's totals.
    for (int m = 11; m <= 30; ++m) {
        std::string file = std::to_string(m) + ".txt";
        auto it = level.texts.find(m);
        if (it == level.texts.end()) {
            Add(true, Where(n, file) + "word file missing");
            continue;
        }
        String16 plain = PlainText(it->second);
        // Tests what the scrambled file would hold, since an ordinary letter can turn into a
        // surrogate on the way. The loop stops at the first one, so a file gets one such report.
        for (char16_t u : plain) {
            char16_t s = StartOperation::Operationc(u, StartOperation::kKey);
            if (s >= 0xD800 && s <= 0xDFFF) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", unsigned(u));
                Add(true, Where(n, file) + "U+" + hex +
                              " scrambles into a surrogate, which UTF-8 cannot hold");
                break;
            }
        }
        for (int lang = 0; lang < 7; ++lang) {
            auto words = WordsOf(it->second, lang);
            // A wrong count is reported, but the words still go into the sums below, so the tile
            // total and the spelling order are judged on what the reader returned.
            if (words.size() != 1) {
                Add(true,
                    Where(n, file, lang) + std::to_string(words.size()) + " words, expected one");
            }
            for (const auto& w : words) {
                if (w.empty()) Add(true, Where(n, file, lang) + "empty word");
                // A tile holds two letters and an odd last letter takes one of its own: 5 letters
                // need (5 + 1) / 2 = 3 tiles. The length is taken in UTF-16 because a Cyrillic
                // letter is two bytes in UTF-8 and would count double.
                tiles[lang][(m - 11) / 4] += int((engine::Utf8ToUtf16(w).size() + 1) / 2);
                stageWords[lang][(m - 11) / 4].push_back(w);
            }
        }
        // A long key also holds another language's short key ("ge:" holds "e:").
        for (const auto& line : engine::Split(plain, u'\n')) {
            for (int a = 0; a < 7; ++a) {
                // Here a is the language whose long key stands in the line, and b one whose short
                // key lies inside that long key. The problem is filed under b, whose short key
                // matches a line meant for a.
                if (!engine::Contains(line, Translation::langKey2[size_t(a)])) continue;
                for (int b = 0; b < 7; ++b) {
                    if (b != a && engine::Contains(Translation::langKey2[size_t(a)],
                                                   Translation::langKey[size_t(b)])) {
                        Add(false, Where(n, file, b) + "the " + kLanguageNames[a] + " long key \"" +
                                       engine::Utf16ToUtf8(Translation::langKey2[size_t(a)]) +
                                       "\" also matches here; use the short key");
                    }
                }
            }
        }
    }
    // Runs after the file loop because a stage's words are spread over four files. Exactly 20
    // tiles still pass.
    for (int lang = 0; lang < 7; ++lang) {
        for (int s = 0; s < 5; ++s) {
            if (tiles[lang][s] > 20) {
                Add(true, Where(n, "stage " + std::to_string(s + 1), lang) + "the words take " +
                              std::to_string(tiles[lang][s]) + " tiles, the board has 20");
            }
            CheckSpellable(n, s + 1, lang, stageWords[lang][s]);
        }
    }
}

// The game compares the selected tiles' letters with the stage's words after every tap and credits
// the first word they equal. The player spells a word with its own tiles (two letters each, from
// its start), so when the letters of its first tiles are another word of the stage, that other
// word is found instead; a prefix ending inside a tile is never spelled on the way and is harmless.
void LevelLint::CheckSpellable(int level, int stage, int language,
                               const std::vector<std::string>& words) {
    for (const auto& word : words) {
        const auto slices = CreateButtonWithText::SliceWords(engine::Utf8ToUtf16(word), -1);
        String16 spelled;
        // Stops before the last tile, where the word itself is complete. "notes" is cut into "no",
        // "te" and "s", so "NO" and "NOTE" are tried; with "note" in the stage the second one is
        // reported as its first 2 tiles. "not" would not be, as no tile ends there.
        for (size_t k = 0; k + 1 < slices.size(); ++k) {
            spelled += engine::ToUpper(slices[k]);
            for (const auto& other : words) {
                if (&other == &word || engine::ToUpper(engine::Utf8ToUtf16(other)) != spelled)
                    continue;
                Add(true, Where(level, "stage " + std::to_string(stage), language) + "\"" + word +
                              "\" cannot be spelled before \"" + other + "\": " +
                              (k ? "its first " + std::to_string(k + 1) + " tiles spell"
                                 : std::string("its first tile spells")) +
                              " that word, which the game takes");
            }
        }
    }
}

// Each language is searched on its own, so a word spelled alike in two languages is no repeat. A
// place is added for each occurrence, so a word that comes twice in one stage lists that stage
// twice.
std::vector<LevelLint::Repeat> LevelLint::Repeats() const {
    std::vector<Repeat> repeats;
    for (int lang = 0; lang < 7; ++lang) {
        // Capitals as the key, kept in the order words first come.
        std::vector<std::pair<String16, Repeat>> seen;
        for (const auto& level : levels) {
            for (const auto& [m, bytes] : level.texts) {
                if (m < 11 || m > 30) continue;
                // Stages count from 1 here, hence 7 and not 11: file 11 gives 4 / 4 = 1, file 14
                // gives 7 / 4 = 1 and file 30 gives 23 / 4 = 5.
                const std::string place = "level " + std::to_string(level.index) + ", stage " +
                                          std::to_string((m - 7) / 4);
                for (const auto& w : WordsOf(bytes, lang)) {
                    const String16 key = engine::ToUpper(engine::Utf8ToUtf16(w));
                    auto it = std::find_if(seen.begin(), seen.end(),
                                           [&](const auto& e) { return e.first == key; });
                    if (it == seen.end()) {
                        seen.push_back({key, {lang, w, {}}});
                        it = seen.end() - 1;
                    }
                    it->second.places.push_back(place);
                }
            }
        }
        for (auto& [key, repeat] : seen)
            if (repeat.places.size() > 1) repeats.push_back(std::move(repeat));
    }
    return repeats;
}

bool LevelLint::RepeatAllowed(int language, const std::string& word) {
    // Pairs of language number and word, compared in capitals, so "kreuz" is allowed for 5 but not
    // for 3. An entry covers its word however often it comes.
    static const std::pair<int, const char*> allowed[] = {
        {1, "ballon"}, {1, "trèfle"}, {3, "reloj"}, {3, "cometa"}, {5, "Kreuz"}};
    const String16 key = engine::ToUpper(engine::Utf8ToUtf16(word));
    return std::any_of(std::begin(allowed), std::end(allowed), [&](const auto& a) {
        return a.first == language && engine::ToUpper(engine::Utf8ToUtf16(a.second)) == key;
    });
}

void LevelLint::CheckRepeats() {
    for (const auto& r : Repeats()) {
        if (RepeatAllowed(r.language, r.word)) continue;
        std::string text = std::string(kLanguageNames[r.language]) + ": \"" + r.word + "\" comes " +
                           std::to_string(r.places.size()) + " times:";
        for (size_t i = 0; i < r.places.size(); ++i) text += (i ? "; " : " ") + r.places[i];
        Add(false, std::move(text));
    }
}

bool LevelLint::HasErrors() const {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.error; });
}

std::vector<std::string> LevelLint::WordLines() const {
    std::vector<std::string> lines;
    for (const auto& level : levels) {
        for (int lang = 0; lang < 7; ++lang) {
            std::string line =
                "level " + std::to_string(level.index) + ", " + kLanguageNames[lang] + ":";
            for (int m = 11; m <= 30; ++m) {
                auto it = level.texts.find(m);
                // Puts a bar before files 15, 19, 23 and 27. It comes ahead of the test for a
                // missing file, so a line keeps its four bars and the stages stay in their places.
                if (m > 11 && (m - 11) % 4 == 0) line += " |";
                if (it == level.texts.end()) continue;
                for (const auto& w : WordsOf(it->second, lang)) line += " " + w;
            }
            lines.push_back(line);
        }
    }
    return lines;
}

namespace {

// The words of one stage (1..5) in one language, in file order.
std::vector<std::string> StageWords(const LevelLint::Level& level, int stage, int language) {
    std::vector<std::string> words;
    // Stage 1 covers files 11 to 14 and stage 5 covers 27 to 30. A missing file makes the list
    // shorter and leaves no gap in it.
    for (int m = 7 + 4 * stage; m < 11 + 4 * stage; ++m) {
        auto it = level.texts.find(m);
        if (it == level.texts.end()) continue;
        for (auto& w : LevelLint::WordsOf(it->second, language)) words.push_back(std::move(w));
    }
    return words;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// Malformed and repeated lines are reported and skipped, so the result is false only when the file
// cannot be opened. Of two lines for the same stage the first one stands.
bool LevelLint::LoadClues(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    cluesName = fs::path(path).filename().string();
    if (!in) {
        Add(true, path + ": cannot be read");
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string first;
        // Blank lines and comments are skipped but still counted, so the number in a message is
        // the line's place in the file.
        if (!(fields >> first) || first[0] == '#') continue;
        int level = -1, stage = -1;
        std::string part;
        std::vector<std::string> parts;
        while (fields >> part) parts.push_back(part);
        const std::string where = cluesName + ":" + std::to_string(number) + ": ";
        if (!std::regex_match(first, std::regex("[0-9]+")) || parts.empty() ||
            !std::regex_match(parts[0], std::regex("[1-5]"))) {
            Add(true, where + "not \"LEVEL STAGE PICTURE...\" with a stage from 1 to 5");
            continue;
        }
        level = std::stoi(first);
        stage = std::stoi(parts[0]);
        // Leaves the pictures alone in the list: "3 2 cat dog" starts with the parts "2", "cat"
        // and "dog" and ends with "cat" and "dog" under level 3, stage 2.
        parts.erase(parts.begin());
        if (!clues.emplace(std::make_pair(level, stage), std::move(parts)).second)
            Add(true, where + "level " + first + ", stage " + std::to_string(stage) +
                          " has a line already");
    }
    return true;
}

// Holds two rules: a stage has one picture part for each English word, in the same order, and a
// part stands for the same word wherever it is used. The second rule spans all loaded levels, so
// the map of meanings is kept outside the loops.
void LevelLint::CheckClues() {
    // Where each picture part stands for a word: the word in all seven languages, and the place.
    std::map<std::string, std::pair<std::vector<std::string>, std::string>> meaning;
    for (const auto& level : levels) {
        for (int s = 1; s <= 5; ++s) {
            const std::string stage = "stage " + std::to_string(s);
            auto it = clues.find({level.index, s});
            if (it == clues.end()) {
                Add(true, Where(level.index, stage) + "no picture line in " + cluesName);
                continue;
            }
            const auto& parts = it->second;
            std::vector<std::string> words[7];
            for (int lang = 0; lang < 7; ++lang) words[lang] = StageWords(level, s, lang);
            if (parts.size() != words[0].size()) {
                Add(true, Where(level.index, stage) + "the picture has " +
                              std::to_string(parts.size()) + " parts for " +
                              std::to_string(words[0].size()) + " words (" + cluesName + ")");
                continue;
            }
            for (size_t k = 0; k < parts.size(); ++k) {
                std::vector<std::string> word;
                for (int lang = 0; lang < 7; ++lang)
                    word.push_back(k < words[lang].size() ? words[lang][k] : "");
                const std::string place = "level " + std::to_string(level.index) + ", " + stage;
                // emplace leaves an existing entry alone, so later uses are compared with the
                // first. All seven languages have to agree: a part used for "bat" the animal and
                // "bat" the club fails where the French words differ, although the message then
                // quotes the same English word twice.
                auto [seen, fresh] = meaning.emplace(parts[k], std::make_pair(word, place));
                if (fresh || seen->second.first == word) continue;
                Add(true, "picture " + Quoted(parts[k]) + " shows " +
                              Quoted(seen->second.first[0]) + " in " + seen->second.second +
                              " and " + Quoted(word[0]) + " in " + place +
                              ": the player cannot tell which word it means");
            }
        }
    }
}

void LevelLint::CheckSpelling(Spelling& spelling) {
    for (const auto& level : levels) {
        for (const auto& [m, bytes] : level.texts) {
            if (m < 11 || m > 30) continue;
            for (int lang = 0; lang < 7; ++lang) {
                for (const auto& w : WordsOf(bytes, lang)) {
                    for (const auto& part : spelling.Unknown(lang, w)) {
                        Add(true, Where(level.index, std::to_string(m) + ".txt", lang) +
                                      Quoted(part) + (part == w ? "" : " (in " + Quoted(w) + ")") +
                                      " is not in " + Spelling::kDictionaries[lang] +
                                      " nor in the spelling exceptions");
                    }
                }
            }
        }
    }
    // Has to follow the loop above: whether an exception is needed is known only once every word
    // has been through Unknown.
    for (const auto& entry : spelling.Unused())
        Add(false, "spelling exception " + Quoted(entry) + " is not needed by any word");
}

std::vector<LevelDifficulty> LevelLint::Difficulty(const WordFrequency& frequency) const {
    std::vector<LevelDifficulty> out;
    for (const auto& level : levels) {
        LevelDifficulty d;
        d.level = level.index;
        int stages = 0, words = 0, english = 0, rare = 0;
        double letters = 0, classes = 0;
        for (int lang = 0; lang < 7; ++lang) {
            for (int s = 1; s <= 5; ++s) {
                int tiles = 0;
                for (const auto& w : StageWords(level, s, lang)) {
                    const String16 word = engine::Utf8ToUtf16(w);
                    // Counts tiles as CheckLevel does. Blanks and hyphens take room on a tile but
                    // are no letters, so "x-ray" adds 3 tiles and 4 letters.
                    tiles += int((word.size() + 1) / 2);
                    letters += double(std::count_if(word.begin(), word.end(), [](char16_t c) {
                        return c != u' ' && c != u'-';
                    }));
                    ++words;
                    if (lang == 0 && frequency.Loaded()) {
                        const int c = frequency.Class(w);
                        classes += c;
                        // An unlisted word has class 100, so it counts as rare and pulls the mean
                        // up: classes 10, 35 and 100 give a mean of 48.3 and a share of one third.
                        rare += c > 50;
                        ++english;
                    }
                }
                d.tiles += tiles;
                d.mostTiles = std::max(d.mostTiles, tiles);
                // Stages without words count too, so the tile mean is taken over 7 * 5 = 35
                // stages.
                ++stages;
            }
        }
        d.tiles /= std::max(stages, 1);
        // The mean runs over the words of all languages together; the lower bound of 1 keeps a
        // level without words from dividing by zero.
        d.letters = letters / std::max(words, 1);
        // Without the lists, or without English words, both figures keep their default of 0.
        if (english) {
            d.englishClass = classes / english;
            d.rare = double(rare) / english;
        }
        out.push_back(d);
    }
    return out;
}
