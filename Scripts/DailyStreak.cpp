/*
 * Keeps the daily puzzle's record and pays its reward across two stores that are written one after
 * the other: a JSON section of the player file and the coin save. ClaimDay turns a payable date
 * into a pending claim, and Credit writes the claim, then the coins, then the paid date. After a
 * stop in between, Recover uses the claim's receipt to tell whether the coins got in, and either
 * records the day or credits it. Read and ClaimDay run Recover before they look at the record. The
 * day's found words lie in the same section under a date of their own.
 */
#include "Scripts/DailyStreak.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Scripts/PlayerFile.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Log.h"

using nlohmann::json;

namespace {

// An open claim: the date, the streak and reward it pays, and the receipt of the save that pays.
struct Pending {
    std::string date;
    int streak = 0;
    int reward = 0;
    std::string receipt;
};

// A field of the record, or `otherwise` when it is missing or of another kind (a hand-edited file).
std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}
int Number(const json& object, const char* key, int otherwise) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : otherwise;
}

// Accepts only a whole claim: a real date, a streak of at least 1, the reward that this streak
// earns and a receipt. Anything else counts as no claim, and Recover removes it.
std::optional<Pending> PendingOf(const json& section) {
    auto it = section.find("pending");
    if (it == section.end() || !it->is_object()) return std::nullopt;
    Pending p;
    p.date = Text(*it, "date");
    p.streak = Number(*it, "streak", 0);
    p.reward = Number(*it, "reward", -1);
    p.receipt = Text(*it, "receipt");
    if (!DailyStreak::ParseDate(p.date) || p.streak < 1 ||
        p.reward != DailyStreak::Reward(p.streak) || p.receipt.empty()) {
        return std::nullopt;
    }
    return p;
}

// Without a valid lastPaid the stored streak is ignored too; with one, the streak is at least 1.
DailyStreak::State StateOf(const json& section) {
    DailyStreak::State s;
    std::string last = Text(section, "lastPaid");
    if (DailyStreak::ParseDate(last)) {
        s.lastPaid = last;
        s.streak = std::max(1, Number(section, "streak", 1));
    }
    return s;
}

// Subtracting INT64_MIN would overflow, so callers that subtract test for an empty lastPaid first;
// StateOf lets no other unreadable date through.
int64_t Day(const std::string& iso) {
    auto d = DailyStreak::ParseDate(iso);
    return d ? DailyStreak::DayNumber(*d) : INT64_MIN;
}

// The pending claim's coins into the save. The claim carries the receipt of the very save written
// next: written first, so that a stop between the two writes leaves proof either way.
DailyStreak::Result Credit(json section, Pending pending) {
    DailyStreak::Result r;
    r.reward = pending.reward;
    r.streak = pending.streak;
    SaveValue saves;
    saves.LoadSave();
    const int before = saves.coins;
    saves.coins = SaveValue::WrappingAdd(saves.coins, pending.reward);
    // Taken after the coins are added, because it must match the save that is about to be written.
    pending.receipt = SavesXMLLogic::Receipt(saves);
    section["pending"] = {{"date", pending.date},
                          {"streak", pending.streak},
                          {"reward", pending.reward},
                          {"receipt", pending.receipt}};
    // Without a recorded claim the coins must not be written: a stop afterwards would leave
    // nothing to show that they were paid.
    if (!PlayerFile::WriteSection(DailyStreak::kSection, section)) {
        r.coins = before;
        return r;
    }
    if (SavesXMLLogic::Write(saves) == SavesXMLLogic::Written::No) {
        // Not in the save, so not in what the game holds either; the open claim pays it later.
        saves.coins = before;
        SavesXMLLogic::HoldInstead(saves);
        r.coins = before;
        return r;
    }
    // Later saves push the paying file out of the last good copy; this copy stays until the next
    // credit, so an open claim still finds its proof.
    SavesXMLLogic::KeepCredited();
    // The claim goes and the paid date comes in one write, so the file does not hold one change
    // without the other.
    section.erase("pending");
    section["lastPaid"] = pending.date;
    section["streak"] = pending.streak;
    // Should this write not land, the open claim is recorded at the next start: the save has it.
    PlayerFile::WriteSection(DailyStreak::kSection, section);
    r.claim = DailyStreak::Claim::Paid;
    r.coins = saves.coins;
    return r;
}

}  // namespace

// The first day, or any streak below 1, earns kFirstReward; a streak of 3 adds two steps, up to
// kMostReward.
int DailyStreak::Reward(int streak) {
    return std::min(kMostReward, kFirstReward + kRewardStep * std::max(0, streak - 1));
}

// Counts days from 1970-01-01, which gives 0. Years start in March here, so that date falls in
// year 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
int64_t DailyStreak::DayNumber(const LocalDate& date) {
    // Howard Hinnant's days_from_civil.
    const int64_t y = int64_t(date.year) - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted by 399 to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t m = date.month;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string DailyStreak::IsoDate(const LocalDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Accepts exactly the ten-character form that IsoDate writes for years 1 to 9999. 2024-02-29
// passes as 28 + 1 days; 2023-02-29 does not.
std::optional<DailyStreak::LocalDate> DailyStreak::ParseDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        // Checked by hand because sscanf would also take signs and leading spaces.
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
    }
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return LocalDate{y, m, d};
}

void DailyStreak::Recover() {
    json section = PlayerFile::Section(kSection);
    std::optional<Pending> pending = PendingOf(section);
    if (!pending) {
        if (section.contains("pending")) {
            section.erase("pending");
            PlayerFile::WriteSection(kSection, section);
        }
        return;
    }
    const State state = StateOf(section);
    // This day or a later one is already recorded as paid, so the claim is dropped without adding
    // coins.
    if (!state.lastPaid.empty() && Day(pending->date) <= Day(state.lastPaid)) {
        section.erase("pending");
        PlayerFile::WriteSection(kSection, section);
        return;
    }
    // The coins reached the save but the record was not finished; only the record is completed
    // here.
    if (SavesXMLLogic::Carries(pending->receipt)) {
        engine::Log::Info("daily: the reward of " + pending->date + " was credited before");
        section.erase("pending");
        section["lastPaid"] = pending->date;
        section["streak"] = pending->streak;
        PlayerFile::WriteSection(kSection, section);
        return;
    }
    engine::Log::Info("daily: the reward of " + pending->date + " is credited now");
    // No save carries the receipt, so the coins are added to the save as it is now, under a new
    // receipt.
    Credit(section, *pending);
}

DailyStreak::State DailyStreak::Read() {
    Recover();
    return StateOf(PlayerFile::Section(kSection));
}

// A streak paid yesterday still shows, as today can continue it; from a gap of two days on it
// shows 0.
int DailyStreak::ShownStreak(const State& state, const LocalDate& today) {
    if (state.lastPaid.empty()) return 0;
    return DayNumber(today) - Day(state.lastPaid) > 1 ? 0 : state.streak;
}

// The date must be later than the last paid one, so setting the clock back does not make a day
// payable again.
bool DailyStreak::Payable(const State& state, const LocalDate& today) {
    return state.lastPaid.empty() || DayNumber(today) > Day(state.lastPaid);
}

// Last paid on 31 March with a streak of 4, 1 April gives 5 and 2 April starts again at 1.
int DailyStreak::StreakIfPaid(const State& state, const LocalDate& date) {
    const bool follows = !state.lastPaid.empty() && DayNumber(date) - Day(state.lastPaid) == 1;
    return follows ? state.streak + 1 : 1;
}

DailyStreak::Result DailyStreak::ClaimDay(const LocalDate& date) {
    Recover();
    // Read after Recover, which may have just rewritten the section.
    json section = PlayerFile::Section(kSection);
    const State state = StateOf(section);
    if (!Payable(state, date)) {
        SaveValue saves;
        saves.LoadSave();
        return {Claim::AlreadyPaid, 0, state.streak, saves.coins};
    }
    Pending pending;
    pending.date = IsoDate(date);
    pending.streak = StreakIfPaid(state, date);
    pending.reward = Reward(pending.streak);
    return Credit(section, pending);
}

// Words kept for another date count as none. Entries outside 0 to 3 and repeats are dropped: [2,
// 2, 7] gives just 2.
std::vector<int> DailyStreak::FoundOn(const LocalDate& date) {
    json section = PlayerFile::Section(kSection);
    std::vector<int> found;
    auto it = section.find("found");
    if (it == section.end() || !it->is_object() || Text(*it, "date") != IsoDate(date)) {
        return found;
    }
    auto words = it->find("words");
    if (words == it->end() || !words->is_array()) return found;
    for (const auto& w : *words) {
        if (w.is_number_integer() && w.get<int>() >= 0 && w.get<int>() < 4 &&
            std::find(found.begin(), found.end(), w.get<int>()) == found.end()) {
            found.push_back(w.get<int>());
        }
    }
    return found;
}

// Replaces the words of any earlier date; the rest of the section, with the streak and an open
// claim, is written back unchanged.
void DailyStreak::KeepFound(const LocalDate& date, const std::vector<int>& found) {
    json section = PlayerFile::Section(kSection);
    section["found"] = {{"date", IsoDate(date)}, {"words", found}};
    PlayerFile::WriteSection(kSection, section);
}
