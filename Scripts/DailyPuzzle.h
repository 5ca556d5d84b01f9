// The daily puzzle: one stage of four words and its photo a day, the same for every player on a
// local date, taken from the daily pool's package (bundled in the data folder; in the browser
// fetched once into the game's storage and checked as level packages are). The level list's
// DailyButton opens it on the play screen, where the play controller plays it like any stage and
// tells this component of each word found and of the last one; the reward and the streak are
// DailyStreak's. Sits on the play screen's controller object; the level list builder sets it up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/DailyStreak.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageRequest.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LevelBuild;
class MainLogic;

class DailyPuzzle : public engine::Component {
public:
    using LocalDate = DailyStreak::LocalDate;

    static constexpr const char* kPackage = "daily";
    static constexpr int kWords = 4;

    std::string TypeName() const override { return "DailyPuzzle"; }
    // Finishes a claim a stop left open and shows the button's state.
    void Start() override;
    // Follows the package request (browser), and a date that changed while the list showed.
    void Update() override;

    // The DailyButton: today's puzzle on the play screen, or the solved dialog once it is paid.
    void OnDailyTap();
    // The play controller's calls while the daily puzzle is on the board.
    void WordFound(int index);
    void Finished();
    // The board was emptied (the player went back to the list, or a level took its place).
    void BoardLeft();
    // Words of the day's stage found so far (indices 0 to 3).
    const std::vector<int>& Found() const { return found_; }
    // The board's title: "Daily puzzle" and the date.
    std::string BoardTitle() const;
    // The button's lines from the record and today's date.
    void Refresh();

    // Which of the pool's stages a date shows: the same for everyone on that date, a new one each
    // day in turn, from the start again when the pool has gone round.
    static int DayIndex(const LocalDate& date, int poolDays);
    // "Assets/Resources/level_G/..." paths of the day `day` of the pool: the photo and word k.
    static std::string ImagePath(int day);
    static std::string TextPath(int day, int k);
    // How many days a pool package holds (its photos).
    static int PoolDays(const engine::AssetBundle& bundle);

    MainLogic* mainLogic = nullptr;
    LevelBuild* levelBuild = nullptr;
    engine::GameObject* LevelPanelCanvas = nullptr;
    // The button's day-of-month badge, its title and the line under it (streak, reward).
    engine::Text* dayText = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* infoText = nullptr;
    // The play badge and the done mark at the button's right end.
    engine::GameObject* playBadge = nullptr;
    engine::GameObject* doneMark = nullptr;
    // The solved dialog: its panel (with "DailyPanel_start"/"_close"), title, body and button.
    engine::GameObject* DailyPanel = nullptr;
    engine::Text* panelTitle = nullptr;
    engine::Text* panelBody = nullptr;
    engine::Text* panelButtonText = nullptr;
    // Shown while the pool's package is on its way, with the text of why it did not come.
    engine::GameObject* pleaseWaitPanel = nullptr;
    engine::Text* pleaseWaitText = nullptr;
    // Hidden while the daily puzzle is played: the hints keep their marks in the open level's
    // record, which the day's words are not part of.
    engine::GameObject* hintButton = nullptr;

private:
    // Opens the pool: the data folder's copy, else the content server's (the browser's way).
    bool OpenPool();
    void Play(std::unique_ptr<engine::AssetBundle> bundle);
    void ShowDialog(const std::string& title, const std::string& body);
    // The pool could not be had: the level list's words for a package that did not come.
    void ShowLoadFailed();

    LocalDate date_;
    std::string shownDate_;
    std::vector<int> found_;
    std::shared_ptr<engine::PackageRequest> request_;
    // Requests the player walked away from, kept until their threads are done.
    std::vector<std::shared_ptr<engine::PackageRequest>> abandoned_;
};
