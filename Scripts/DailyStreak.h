// The daily puzzle's claims and streak, kept in the player's file (section "daily"): the last date
// paid, the streak of consecutive paid dates, and the found words of today's puzzle. The reward
// itself goes into the save. DailyPuzzle calls it; the level list shows what it says.
//
// A date is paid at most once and never one at or before the last paid, so a clock set back (or
// set forward and back again) by hand pays nothing extra, and a streak is only ever ended by a
// paid date that does not follow the last one. A claim follows the coin store's rule: it is
// written down with the receipt of the save about to be written (its digest) before that save is
// written; a claim found still open at the next start is finished from what the save files hold:
// recorded when the save (its last good copy or its credited copy) has the receipt, credited
// afresh when none has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"

class DailyStreak {
public:
    using LocalDate = engine::Application::LocalDate;

    static constexpr const char* kSection = "daily";
    // Coins for a solved daily puzzle: the first day of a streak, and more for each day in a row
    // up to a week.
    static constexpr int kFirstReward = 20;
    static constexpr int kRewardStep = 5;
    static constexpr int kMostReward = 50;
    static int Reward(int streak);

    // Days since 1970-01-01 on the proleptic Gregorian calendar (negative before it).
    static int64_t DayNumber(const LocalDate& date);
    // "2026-12-31".
    static std::string IsoDate(const LocalDate& date);
    // The date "YYYY-MM-DD" names; nothing when `text` is not such a real date.
    static std::optional<LocalDate> ParseDate(const std::string& text);

    struct State {
        std::string lastPaid;  // "" before the first claim
        int streak = 0;        // consecutive paid dates up to lastPaid
    };
    // The record as it is now, once a claim a stop left open is finished.
    static State Read();
    // The streak as the player should see it on `today`: broken (0) once a whole date went by
    // unpaid; kept as it is on a date at or before the last paid (a clock set back).
    static int ShownStreak(const State& state, const LocalDate& today);
    // Whether `today` can still be paid: after the last paid date.
    static bool Payable(const State& state, const LocalDate& today);

    // The streak a claim of `date` would make: one more when it follows the last paid date.
    static int StreakIfPaid(const State& state, const LocalDate& date);

    enum class Claim {
        Paid,         // the reward is in the save
        AlreadyPaid,  // the date is at or before the last paid: nothing given
        NotSaved,     // the claim or the save could not be written; nothing given now
    };
    struct Result {
        Claim claim = Claim::NotSaved;
        int reward = 0;
        int streak = 0;
        int coins = 0;  // the balance after it
    };
    static Result ClaimDay(const LocalDate& date);

    // Finishes a claim a stop left open (see above). Called before anything reads the record.
    static void Recover();

    // Today's found words (word indices of the day's stage), kept across a restart that day.
    static std::vector<int> FoundOn(const LocalDate& date);
    static void KeepFound(const LocalDate& date, const std::vector<int>& found);
};
