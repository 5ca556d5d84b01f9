/*
 * Turns two successive states of the save into running totals. Look compares each language's
 * level, solved words, given words and letter entries with the copy kept from the previous look,
 * adds the differences and then replaces that copy. The coin balance comes after the languages,
 * because the hint costs summed in their loop are needed to split its change into earned and
 * spent. ToJson and FromJson carry the totals together with the copy, so a new run goes on from
 * the same point. Look and CountShuffle change memory only; Save has to follow for the result to
 * last.
 */
#include "Scripts/PlayerStats.h"

#include <algorithm>

#include "Scripts/PlayerFile.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Translation.h"

namespace {

std::vector<int> Entries(const SavesValuesData::List& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

// How many of `now` are not in `before`, each entry taken once.
int64_t Added(const std::vector<int>& before, const std::vector<int>& now) {
    // For example, before {1, 2} and now {2, 3, 3} give 1: the 2 is known already, and the second
    // 3 is skipped through `seen`.
    int64_t n = 0;
    std::vector<int> seen;
    for (int v : now) {
        if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
        seen.push_back(v);
        if (std::find(before.begin(), before.end(), v) == before.end()) ++n;
    }
    return n;
}

int64_t Distinct(const std::vector<int>& list) {
    return Added({}, list);
}

template <typename F>
int64_t Sum(const std::array<PlayerStats::Language, 7>& all, F field) {
    int64_t n = 0;
    for (const auto& l : all) n += field(l);
    return n;
}

}  // namespace

bool PlayerStats::Look(const SavesValuesData& save, int wordsInLevel) {
    bool changed = !seen;
    int64_t spent = 0;
    for (size_t L = 0; L < languages.size(); ++L) {
        Language& s = languages[L];
        const int level = save.progress_ended_levels[L];
        std::vector<int> solved = Entries(save.indexSolvedWords[L]);
        std::vector<int> given = Entries(save.bighint[L]);
        std::vector<int> letters = Entries(save.dopsmall[L]);
        if (!seen) {
            // Level 5 with 3 words solved starts as 5 completed levels and 5 * 20 + 3 = 103 words;
            // a negative level counts as none.
            s.levelsCompleted = std::max(0, level);
            s.wordsFound = int64_t(std::max(0, level)) * 20 + Distinct(solved);
        } else if (level == s.level) {
            const int64_t words = Added(s.solved, solved);
            const int64_t gifts = Added(s.given, given);
            int64_t shown = 0;
            // An entry the last look did not have counts from 0: going from 1 to 3 adds two
            // letters, and so does a new entry of 2.
            for (size_t w = 0; w < letters.size(); ++w) {
                const int before = w < s.letters.size() ? s.letters[w] : 0;
                // A solved word's entry turns to -1: that is no hint taken back.
                if (letters[w] > before) shown += letters[w] - before;
                // The higher figure is kept for the next look: 2 followed by -1 stays 2, so a
                // later 2 is not counted a second time.
                if (letters[w] < before) letters[w] = before;
            }
            s.wordsFound += words;
            s.wordHints += gifts;
            s.letterHints += shown;
            // Both looks are on the same level here, so one pair of prices fits every hint
            // counted.
            const int price = Translation::ByLevel(Translation::smallcoi, level);
            const int bigPrice = Translation::ByLevel(Translation::bigcoi, level);
            spent += shown * price + gifts * bigPrice;
            changed = changed || words || gifts || shown;
        } else if (level > s.level) {
            // The open level was completed (and maybe more, by a hand-made save): its words not
            // yet counted were found with the last of them.
            const int64_t done = level - s.level;
            s.levelsCompleted += done;
            // With 18 distinct words known of level 3 and the save now at level 5 with 2 solved,
            // this adds (20 - 18) + (2 - 1) * 20 + 2 = 24. The maximum keeps the first part from
            // going negative when more words are known than wordsInLevel.
            s.wordsFound += std::max<int64_t>(0, wordsInLevel - Distinct(s.solved)) +
                            (done - 1) * 20 + Distinct(solved);
            changed = true;
        } else {
            // A reset: the history stays, the look starts again from the fresh level.
            changed = true;
        }
        // Every branch ends in this replacement, the reset too; without it the next look would
        // count the same differences again. It comes last because the branches above still read
        // the old lists.
        s.level = level;
        s.solved = std::move(solved);
        s.given = std::move(given);
        s.letters = std::move(letters);
    }
    // Hints are paid in the same write as what they show, so the balance's change is what the
    // hints cost plus what came in: words, adverts, coin packs.
    const int64_t delta = int64_t(save.coins) - coins;
    // The first look has no earlier balance to compare with, so it only records the present one.
    if (seen) {
        // With 25 spent on hints and a balance going from 100 to 90, delta is -10 and earned is
        // 15. A negative result means more coins left than the hints explain, and that remainder
        // goes to coinsSpent.
        const int64_t earned = delta + spent;
        coinsSpent += spent;
        if (earned > 0) coinsEarned += earned;
        if (earned < 0) coinsSpent += -earned;
        changed = changed || delta != 0;
    }
    coins = save.coins;
    seen = true;
    return changed;
}

void PlayerStats::CountShuffle(int language) {
    languages[size_t(std::clamp(language, 0, 6))].shuffles += 1;
}

int64_t PlayerStats::WordsFound() const {
    return Sum(languages, [](const Language& l) { return l.wordsFound; });
}
int64_t PlayerStats::LevelsCompleted() const {
    return Sum(languages, [](const Language& l) { return l.levelsCompleted; });
}
int64_t PlayerStats::LetterHints() const {
    return Sum(languages, [](const Language& l) { return l.letterHints; });
}
int64_t PlayerStats::WordHints() const {
    return Sum(languages, [](const Language& l) { return l.wordHints; });
}
int64_t PlayerStats::Shuffles() const {
    return Sum(languages, [](const Language& l) { return l.shuffles; });
}

nlohmann::json PlayerStats::ToJson() const {
    nlohmann::json langs = nlohmann::json::array();
    for (const Language& l : languages) {
        langs.push_back({{"wordsFound", l.wordsFound},
                         {"levelsCompleted", l.levelsCompleted},
                         {"letterHints", l.letterHints},
                         {"wordHints", l.wordHints},
                         {"shuffles", l.shuffles},
                         {"seen",
                          {{"level", l.level},
                           {"solved", l.solved},
                           {"given", l.given},
                           {"letters", l.letters}}}});
    }
    return {{"languages", langs},
            {"coinsEarned", coinsEarned},
            {"coinsSpent", coinsSpent},
            {"seen", {{"coins", coins}, {"any", seen}}}};
}

namespace {

int64_t Count(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    // A negative number reads as 0, like a missing or non-integer one, so a damaged total cannot
    // start below zero.
    return std::max<int64_t>(0, it->get<int64_t>());
}

std::vector<int> Ints(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it) {
        if (v.is_number_integer()) out.push_back(v.get<int>());
    }
    return out;
}

}  // namespace

PlayerStats PlayerStats::FromJson(const nlohmann::json& json) {
    PlayerStats s;
    if (!json.is_object()) return s;
    auto langs = json.find("languages");
    if (langs != json.end() && langs->is_array()) {
        // The shorter of the two lengths bounds the loop: languages the file lacks keep their
        // defaults and surplus entries are ignored.
        for (size_t L = 0; L < s.languages.size() && L < langs->size(); ++L) {
            const auto& j = (*langs)[L];
            if (!j.is_object()) continue;
            Language& l = s.languages[L];
            l.wordsFound = Count(j, "wordsFound");
            l.levelsCompleted = Count(j, "levelsCompleted");
            l.letterHints = Count(j, "letterHints");
            l.wordHints = Count(j, "wordHints");
            l.shuffles = Count(j, "shuffles");
            if (auto seen = j.find("seen"); seen != j.end() && seen->is_object()) {
                l.level = int(Count(*seen, "level"));
                l.solved = Ints(*seen, "solved");
                l.given = Ints(*seen, "given");
                l.letters = Ints(*seen, "letters");
            }
        }
    }
    s.coinsEarned = Count(json, "coinsEarned");
    s.coinsSpent = Count(json, "coinsSpent");
    if (auto seen = json.find("seen"); seen != json.end() && seen->is_object()) {
        // Read without Count, so a negative balance stays as it was; raising it to 0 would distort
        // the delta of the next look.
        if (auto c = seen->find("coins"); c != seen->end() && c->is_number_integer())
            s.coins = c->get<int64_t>();
        if (auto a = seen->find("any"); a != seen->end() && a->is_boolean())
            s.seen = a->get<bool>();
    }
    return s;
}

PlayerStats PlayerStats::Load() {
    return FromJson(PlayerFile::Section(kSection));
}

bool PlayerStats::Save() const {
    return PlayerFile::WriteSection(kSection, ToJson());
}
