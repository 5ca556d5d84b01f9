/*
 * Runs the one-a-day puzzle from the list's button to the dialog that tells of the reward. A tap
 * fixes the date in date_, and the pool bundle is then opened from disk or requested; in the
 * second case Update polls the request and passes the bundle on once it has loaded. Play picks the
 * date's stage, puts its photo and texts into the shared Translation assets and gives the board to
 * MainLogic, whose calls to WordFound and Finished report back. DailyStreak holds the lasting
 * record, while this component keeps the request and the found words of the puzzle in play.
 */
#include "Scripts/DailyPuzzle.h"

#include <algorithm>

#include "Scripts/ExtraTexts.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// Five days share a group: photos 1 to 5 and word numbers 11 to 30, four to a day.
constexpr int kDaysPerGroup = 5;

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Keeps the index within 0 to 6, so the per-language tables can be read even when no valid
// language is set.
size_t Lang() {
    return size_t(std::clamp(Translation::languageindex, 0, 6));
}

}  // namespace

// Takes the day number modulo the pool size. The remainder is negative for dates before day 0, so
// the pool size is added back: -3 with 7 days gives -3, then 4. An empty pool gives 0 instead of a
// division by zero.
int DailyPuzzle::DayIndex(const LocalDate& date, int poolDays) {
    if (poolDays <= 0) return 0;
    const int64_t n = DailyStreak::DayNumber(date) % poolDays;
    return int(n < 0 ? n + poolDays : n);
}

std::string DailyPuzzle::ImagePath(int day) {
    return LoadFromFileExample::ImagePath(day / kDaysPerGroup, day % kDaysPerGroup + 1);
}

// Day 7 with k = 2 lies in group 7 / 5 = 1 and has word number 11 + 2 * 4 + 2 = 21; its photo is
// number 3 of that group.
std::string DailyPuzzle::TextPath(int day, int k) {
    return LoadFromFileExample::TextPath(day / kDaysPerGroup, 11 + (day % kDaysPerGroup) * 4 + k);
}

// Looks up only the last word of each day; Play checks that all four load.
int DailyPuzzle::PoolDays(const engine::AssetBundle& bundle) {
    // The days run without a gap: the first one missing ends the pool.
    int days = 0;
    while (bundle.Contains(ImagePath(days)) && bundle.Contains(TextPath(days, kWords - 1))) ++days;
    return days;
}

void DailyPuzzle::Start() {
    if (!mainLogic) mainLogic = GetComponent<MainLogic>();
    if (!levelBuild) levelBuild = GetComponent<LevelBuild>();
    DailyStreak::Recover();
    Refresh();
}

void DailyPuzzle::Refresh() {
    const LocalDate today = engine::Application::Today();
    // Update compares this with the current date to notice that the day has changed.
    shownDate_ = DailyStreak::IsoDate(today);
    const DailyStreak::State state = DailyStreak::Read();
    const bool payable = DailyStreak::Payable(state, today);
    const int streak = DailyStreak::ShownStreak(state, today);
    SetText(dayText, std::to_string(today.day));
    SetText(titleText, ExtraTexts::In(ExtraTexts::m_daily));
    std::string info;
    if (payable) {
        // The reward offered is that of the coming claim: with a streak of 2 paid yesterday, the
        // line shows 2 in a row and the reward for a streak of 3.
        info = engine::Format(
            ExtraTexts::In(ExtraTexts::m_plusCoins),
            {std::to_string(DailyStreak::Reward(DailyStreak::StreakIfPaid(state, today)))});
    } else {
        info = ExtraTexts::In(ExtraTexts::m_comeBack);
    }
    if (streak > 0) {
        info = engine::Format(ExtraTexts::In(ExtraTexts::m_inARow), {std::to_string(streak)}) +
               "  ·  " + info;
    }
    SetText(infoText, info);
    if (playBadge) playBadge->SetActive(payable);
    if (doneMark) doneMark->SetActive(!payable);
}

void DailyPuzzle::Update() {
    std::erase_if(abandoned_, [](const std::shared_ptr<engine::PackageRequest>& r) {
        return r->GetStatus().state != engine::PackageRequest::State::Downloading;
    });
    // The player walked away from the wait (the please-wait panel's way back): the day is not
    // opened behind their back when the package comes.
    if (request_ && pleaseWaitPanel && !pleaseWaitPanel->ActiveSelf()) {
        request_->Cancel();
        // The move leaves request_ null, so the block below is skipped and a new tap can start
        // another request.
        abandoned_.push_back(std::move(request_));
    }
    if (request_) {
        const engine::PackageRequest::Status status = request_->GetStatus();
        if (status.state == engine::PackageRequest::State::Loaded) {
            auto bundle = request_->TakeBundle();
            // Cleared before Play, so the finished request is not polled again and the button
            // takes taps.
            request_.reset();
            Play(std::move(bundle));
        } else if (status.state == engine::PackageRequest::State::Downloading) {
            std::string text = Translation::please_wait[Lang()];
            // A total of 0 shows no percentage, which also avoids dividing by zero. 300 of 1200
            // bytes gives 25.
            if (status.bytesTotal > 0) {
                const uint64_t percent =
                    std::min<uint64_t>(100, status.bytesSoFar * 100 / status.bytesTotal);
                text += "\n" + std::to_string(percent) + " %";
            }
            SetText(pleaseWaitText, text);
        } else if (status.state == engine::PackageRequest::State::Failed) {
            engine::Log::Error("daily: the pool's package did not come: " + status.reason);
            request_.reset();
            if (pleaseWaitPanel) pleaseWaitPanel->SetActive(false);
            ShowLoadFailed();
        }
        return;
    }
    // Past midnight with the list on screen: the button speaks of the new day.
    if (LevelPanelCanvas && LevelPanelCanvas->Position().x == 0 &&
        DailyStreak::IsoDate(engine::Application::Today()) != shownDate_) {
        Refresh();
    }
}

void DailyPuzzle::OnDailyTap() {
    SoundMain::ClickSound(0);
    // While a package is on its way, a further tap must not replace its request.
    if (request_) return;
    const LocalDate today = engine::Application::Today();
    const DailyStreak::State state = DailyStreak::Read();
    if (!DailyStreak::Payable(state, today)) {
        const int streak = DailyStreak::ShownStreak(state, today);
        ShowDialog(ExtraTexts::In(ExtraTexts::m_dailySolved),
                   engine::Format(ExtraTexts::In(ExtraTexts::m_inARow), {std::to_string(streak)}) +
                       "\n\n" + ExtraTexts::In(ExtraTexts::m_comeBack));
        return;
    }
    // Fixed at the tap: a download that ends after midnight still plays, and later claims, the day
    // that was tapped.
    date_ = today;
    OpenPool();
}

// True means that the bundle opened or its package was requested, not that a stage reached the
// board: Play can still reject what the bundle holds, and a request can fail later in Update.
bool DailyPuzzle::OpenPool() {
    const std::string path = engine::Application::DataPath() + "/AssetBundles/" + kPackage;
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(path, &error);
    if (bundle) {
        Play(std::move(bundle));
        return true;
    }
    if (!engine::PackageDelivery::ServerUrl().empty()) {
        // Fetched once: later days open the verified copy in the game's storage.
        request_ = engine::PackageDelivery::Request(kPackage);
        if (pleaseWaitPanel) pleaseWaitPanel->SetActive(true);
        SetText(pleaseWaitText, Translation::please_wait[Lang()]);
        return true;
    }
    engine::Log::Error("daily: the pool's package would not open: " + error);
    ShowLoadFailed();
    return false;
}

// Checks all that the stage needs before touching the board, so a pool that does not read leaves
// the level in play and the shared assets as they were. A null bundle counts as a pool of no days.
void DailyPuzzle::Play(std::unique_ptr<engine::AssetBundle> bundle) {
    if (pleaseWaitPanel) pleaseWaitPanel->SetActive(false);
    const int days = bundle ? PoolDays(*bundle) : 0;
    if (days == 0) {
        engine::Log::Error("daily: the pool's package holds no day");
        ShowLoadFailed();
        return;
    }
    const int day = DayIndex(date_, days);
    engine::SpritePtr photo = bundle->LoadImage(ImagePath(day));
    std::vector<engine::TextAssetPtr> texts;
    for (int k = 0; k < kWords; ++k) {
        if (auto text = bundle->LoadTextAsset(TextPath(day, k))) texts.push_back(std::move(text));
    }
    bundle->Unload();
    // The loop above skips a text that does not load, so a short list here means that a word is
    // missing.
    if (!photo || int(texts.size()) != kWords) {
        engine::Log::Error("daily: day " + std::to_string(day) + " of the pool does not read");
        ShowLoadFailed();
        return;
    }
    if (!mainLogic) return;
    // Whatever was on the board goes; the shared assets are the day's now, so the list sets its
    // level up afresh next time.
    mainLogic->LeaveLevel();
    if (levelBuild) levelBuild->activeLevelIndex = -1;
    Translation::sprite_asset = {photo};
    Translation::text_asset = std::move(texts);
    // Loaded before MainLogic takes over, so Found() already gives the words found earlier on this
    // date.
    found_ = DailyStreak::FoundOn(date_);
    if (LevelPanelCanvas) {
        LevelPanelCanvas->SetPosition({LevelBuild::kAway, LevelBuild::kAway, LevelBuild::kAway});
    }
    if (hintButton) hintButton->SetActive(false);
    mainLogic->MainLogicStartDaily(this);
}

// Ignores an index already listed. The first three words are written at once, but the fourth is
// not, since the claim in Finished settles the day. A stop before that claim leaves three words
// kept and one to find again, not a full board with no reward.
void DailyPuzzle::WordFound(int index) {
    if (std::find(found_.begin(), found_.end(), index) != found_.end()) return;
    found_.push_back(index);
    if (int(found_.size()) < kWords) DailyStreak::KeepFound(date_, found_);
}

void DailyPuzzle::Finished() {
    const DailyStreak::Result result = DailyStreak::ClaimDay(date_);
    std::string body;
    switch (result.claim) {
        case DailyStreak::Claim::Paid:
            body = engine::Format(ExtraTexts::In(ExtraTexts::m_plusCoins),
                                  {std::to_string(result.reward)}) +
                   "\n\n" +
                   engine::Format(ExtraTexts::In(ExtraTexts::m_inARow),
                                  {std::to_string(result.streak)});
            // The coins label changes only here, as the other outcomes add nothing to the total.
            if (mainLogic && mainLogic->coinsText) {
                mainLogic->coinsText->text = std::to_string(result.coins);
            }
            break;
        case DailyStreak::Claim::AlreadyPaid:
            body = ExtraTexts::In(ExtraTexts::m_comeBack);
            break;
        case DailyStreak::Claim::NotSaved:
            body = ExtraTexts::In(ExtraTexts::m_rewardKept);
            break;
    }
    ShowDialog(ExtraTexts::In(ExtraTexts::m_dailySolved), body);
}

// The record is read again, so a day just paid shows the done mark in place of the play badge.
void DailyPuzzle::BoardLeft() {
    if (hintButton) hintButton->SetActive(true);
    Refresh();
}

std::string DailyPuzzle::BoardTitle() const {
    return ExtraTexts::In(ExtraTexts::m_daily);
}

void DailyPuzzle::ShowDialog(const std::string& title, const std::string& body) {
    SetText(panelTitle, title);
    SetText(panelBody, body);
    if (panelButtonText) {
        panelButtonText->SetText16(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[Lang()])));
    }
    if (DailyPanel) OpenPanel(DailyPanel);
}

void DailyPuzzle::ShowLoadFailed() {
    ShowDialog(ExtraTexts::In(ExtraTexts::m_daily), LevelBuild::m_loadFailed[Lang()]);
}
