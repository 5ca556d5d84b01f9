/*
 * Splits level words into parts and looks each up in the Hunspell dictionary of its language,
 * keeping an exceptions list for those the dictionary lacks. Open has to load the dictionaries and
 * LoadExceptions the list before Unknown gives a useful answer. Unknown asks Knows first and the
 * exceptions second, and marks an exception as used when it is what lets a part pass. Unused reads
 * those marks, so it means something only after the words have gone through Unknown. Built without
 * Hunspell, the same methods remain, but Open fails and Knows rejects everything.
 */
#include "tools/quorna-lint/Spelling.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef QUORNA_HAVE_HUNSPELL
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <hunspell.hxx>
#else
// The unique_ptr array in Spelling needs a complete type to destroy, so a build without the
// library gets an empty class.
class Hunspell {};
#endif

namespace fs = std::filesystem;

// The three tables run in parallel: one index is the same language in each, and it also indexes
// `dictionaries` and the exceptions' keys. Knows relies on German being 5, so a change of order
// must reach it too.
const char* const Spelling::kDictionaries[7] = {"en_US", "fr_FR", "ru_RU", "es_ES",
                                                "pt_BR", "de_DE", "it_IT"};
const char* const Spelling::kPackages[7] = {"hunspell-en-us", "hunspell-fr",    "hunspell-ru",
                                            "hunspell-es",    "hunspell-pt-br", "hunspell-de-de",
                                            "hunspell-it"};
const char* const Spelling::kCodes[7] = {"en", "fr", "ru", "es", "pt", "de", "it"};
const char* const Spelling::kDefaultFolder = "/usr/share/hunspell";

// Defined here and not in the header, because there Hunspell is only declared and unique_ptr could
// not delete it.
Spelling::Spelling() = default;
Spelling::~Spelling() = default;

bool Spelling::Available() {
#ifdef QUORNA_HAVE_HUNSPELL
    return true;
#else
    return false;
#endif
}

bool Spelling::Open(const std::string& folder, std::string& error) {
    if (!Available()) {
        error = "this quorna-lint was built without Hunspell (libhunspell-dev)";
        return false;
    }
    // The loop goes on past a missing dictionary so that one message names them all. Those found
    // before or after it stay open even though Open returns false.
    std::string missing;
    for (int lang = 0; lang < 7; ++lang) {
        const fs::path aff = fs::path(folder) / (std::string(kDictionaries[lang]) + ".aff");
        const fs::path dic = fs::path(folder) / (std::string(kDictionaries[lang]) + ".dic");
        std::error_code ec;
        // With an error_code an unreadable path counts as missing and does not throw.
        if (!fs::is_regular_file(aff, ec) || !fs::is_regular_file(dic, ec)) {
            missing += std::string(missing.empty() ? "" : ", ") + kDictionaries[lang] + " (" +
                       kPackages[lang] + ")";
            continue;
        }
#ifdef QUORNA_HAVE_HUNSPELL
        dictionaries[lang] = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
#endif
    }
    if (!missing.empty()) {
        error = "no Hunspell dictionary in " + folder + " for " + missing;
        return false;
    }
    return true;
}

bool Spelling::LoadExceptions(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    // The caller's `errors` may already hold entries, so success means that none was added. Good
    // lines are kept even when others fail.
    const size_t before = errors.size();
    ParseExceptions(std::string(std::istreambuf_iterator<char>(in), {}),
                    fs::path(path).filename().string(), errors);
    return errors.size() == before;
}

void Spelling::ParseExceptions(const std::string& text, const std::string& name,
                               std::vector<std::string>& errors) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A "#" starts a comment only in the first column.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        // The first colon splits the line, so the reason may hold more of them. Without a colon
        // the reason stays empty and the line is refused just below, which means `colon` is a real
        // position from there on.
        const size_t colon = line.find(':');
        std::string reason = colon == std::string::npos ? "" : line.substr(colon + 1);
        if (reason.find_first_not_of(" \t") == std::string::npos) {
            errors.push_back(where + "every entry needs its reason after a colon");
            continue;
        }
        std::istringstream head(line.substr(0, colon));
        std::string code, word;
        head >> code;
        int lang = -1;
        for (int l = 0; l < 7; ++l)
            if (code == kCodes[l]) lang = l;
        if (lang < 0) {
            errors.push_back(where + "\"" + code +
                             "\" is not a language code (en fr ru es pt de it)");
            continue;
        }
        bool any = false;
        while (head >> word) {
            // emplace leaves an existing entry alone, so a word listed twice is harmless and keeps
            // its used mark.
            exceptions.emplace(std::make_pair(lang, word), false);
            any = true;
        }
        if (!any) errors.push_back(where + "no word before the colon");
    }
}

namespace {

#ifdef QUORNA_HAVE_HUNSPELL
// German joins nouns into new words that no dictionary can list ("Teigtasche", "Mausefalle"). A
// compound is known when its head is a word (or the stem of one: a verb's, or a noun's with its
// joining -s, -e, -n, -en, -es, -er) and its tail is a known noun once it gets back the capital
// it loses in the compound.
bool KnowsCompound(Hunspell& dictionary, const std::string& word) {
    // UTF-16 units and not UTF-8 bytes, so that an umlaut counts as one letter in the lengths and
    // cuts below.
    const icu::UnicodeString w = icu::UnicodeString::fromUTF8(word);
    // Six letters are the least that give a head and a tail of three each.
    if (w.length() < 6 || !u_isupper(w.char32At(0))) return false;
    auto utf8 = [](const icu::UnicodeString& s) {
        std::string out;
        s.toUTF8String(out);
        return out;
    };
    // Tries every split from left to right. "Mausefalle" cut at 5 gives the tail "falle", looked
    // up as "Falle", and the head "Mause", which becomes "Maus" once the joining "e" is off.
    for (int32_t cut = 3; cut + 3 <= w.length(); ++cut) {
        icu::UnicodeString tail(w, cut);
        if (!u_islower(tail.char32At(0))) continue;
        icu::UnicodeString capital(tail, 0, 1);
        capital.toUpper(icu::Locale::getGerman());
        tail.replace(0, 1, capital);
        // The tail may be a compound itself: "Haustürschlüssel" cut at 4 leaves "Türschlüssel",
        // which can split again into "Tür" and "Schlüssel". Each call gets a shorter word, so the
        // recursion ends.
        if (!dictionary.spell(utf8(tail)) && !KnowsCompound(dictionary, utf8(tail))) continue;
        const icu::UnicodeString head(w, 0, cut);
        icu::UnicodeString lower(head);
        lower.toLower(icu::Locale::getGerman());
        // The endings turn a verb's stem back into its infinitive: "Schreib" from "Schreibtisch"
        // is also tried as "schreiben", "Wander" from "Wanderweg" as "wandern".
        std::vector<icu::UnicodeString> heads = {head, lower, lower + "en", lower + "n"};
        for (const char* joint : {"s", "es", "e", "n", "en", "er"}) {
            const icu::UnicodeString j(joint);
            // At least three letters must remain. "Tages" gives both "Tage" and "Tag", since each
            // joint is tried on the full head.
            if (head.endsWith(j) && head.length() - j.length() >= 3)
                heads.push_back(icu::UnicodeString(head, 0, head.length() - j.length()));
        }
        for (const auto& h : heads)
            if (dictionary.spell(utf8(h))) return true;
    }
    return false;
}
#endif

}  // namespace

bool Spelling::Knows(int language, const std::string& part) {
#ifdef QUORNA_HAVE_HUNSPELL
    Hunspell* dictionary = dictionaries[language].get();
    // Null until Open has loaded this language. `language` itself is not checked and must be 0 to
    // 6.
    if (!dictionary) return false;
    if (dictionary->spell(part)) return true;
    // Russian print leaves ё as е more often than not, and so does the dictionary; the game's words
    // keep the ё a reader says.
    static const std::pair<std::string, std::string> yo[] = {{"ё", "е"}, {"Ё", "Е"}};
    std::string plain = part;
    // Each search resumes where the last replacement was made; the replacement holds no ё, so the
    // loop ends.
    for (const auto& [from, to] : yo)
        for (size_t at = plain.find(from); at != std::string::npos; at = plain.find(from, at))
            plain.replace(at, from.size(), to);
    if (plain != part && dictionary->spell(plain)) return true;
    return language == 5 && KnowsCompound(*dictionary, part);
#else
    return false;
#endif
}

std::vector<std::string> Spelling::Unknown(int language, const std::string& word) {
    std::vector<std::string> unknown;
    // Has a side effect: a hit marks the exception as used. It must therefore stay behind Knows in
    // the conditions below, or an entry the dictionary has since learned would never show up in
    // Unused.
    auto listed = [&](const std::string& part) {
        auto it = exceptions.find({language, part});
        if (it == exceptions.end()) return false;
        it->second = true;
        return true;
    };
    // The words are checked as written, not in the board's capitals: a German noun keeps its
    // capital and a capital ß would not be a word.
    std::istringstream blanks(word);
    std::string token;
    while (blanks >> token) {
        if (Knows(language, token) || listed(token)) continue;
        if (token.find('-') == std::string::npos) {
            unknown.push_back(token);
            continue;
        }
        // "arc-en-ciel" is one dictionary word, "Tuk-Tuk" two of one word each.
        std::istringstream hyphens(token);
        std::string part;
        // Doubled or outer hyphens give empty parts, which are skipped. A part that fails twice is
        // returned twice, as both halves of "Tuk-Tuk" would be.
        while (std::getline(hyphens, part, '-'))
            if (!part.empty() && !Knows(language, part) && !listed(part)) unknown.push_back(part);
    }
    return unknown;
}

std::vector<std::string> Spelling::Unused() const {
    std::vector<std::string> unused;
    // The map's order sorts the result by language index, then by word.
    for (const auto& [key, used] : exceptions)
        if (!used) unused.push_back(std::string(kCodes[key.first]) + " " + key.second);
    return unused;
}
