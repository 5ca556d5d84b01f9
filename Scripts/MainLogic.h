// The play controller: sets a level up from the save record (tiles, rows, photo, labels), checks
// the spelled word against the stage's four words every frame, credits a found word (save, coins,
// tiles, row), opens the next stage 1.5 s after its fourth word and the level-completed dialogs
// after the level's last word. The level loader and the level list start it (MainLogicStart).
#pragma once

#include <string>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class AdsManager;
class AnswerTextPrefPanel;
class CreateButtonWithText;
class DailyPuzzle;
class WinSound;

class MainLogic : public engine::Component {
public:
    MainLogic();
    std::string TypeName() const override { return "MainLogic"; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sets up the level Translation::LevelIndex; does nothing when that level's board is built.
    void MainLogicStart();
    // Sets up the daily puzzle's stage (its photo and four word files in the shared state) on an
    // emptied board. Its progress is the daily's, never the save record's: found words are told
    // to `daily`, and so is the last one instead of the level's end.
    void MainLogicStartDaily(DailyPuzzle* daily);
    DailyPuzzle* PlayingDaily() const { return daily_; }
    // Shuffles the board (with the shuffle sound when `start`).
    void SuffleTransform(bool start);
    void MainLogicClear();
    // The player left the level (the back button, the list's return, another level opened): the
    // board, the word list and the rows are emptied and the level is no longer set up, so the
    // next level, or this one again, is read onto an empty list from the save record.
    void LeaveLevel();
    // Timed routines other components start too: the shuffle hint runs TimeShuffle(true).
    engine::Routine TimeShuffle(bool start);

    // Whether the word check waits for the next stage's rows (the 1.5 s after a stage's last word).
    bool StageChangePending() const { return stageChangePending_; }

    SaveValue saves;
    // The advert controller: the banner at start, interstitials after some found words.
    AdsManager* adsManager = nullptr;
    AnswerTextPrefPanel* answerText = nullptr;
    CreateButtonWithText* buttonWithText = nullptr;
    WinSound* winSound = nullptr;
    // The tile container (the board's trText).
    engine::GameObject* panelfortiles = nullptr;
    engine::Slider* slide_progress = nullptr;
    engine::GameObject* LevelComletedPanel = nullptr;
    engine::GameObject* VIDEOButton = nullptr;
    engine::GameObject* ReglasPanel = nullptr;
    engine::GameObject* RatePanel = nullptr;
    engine::AudioSource* onewinsound = nullptr;
    // The spelled-word label (the board's field).
    engine::Text* fildWords = nullptr;
    engine::Text* progresText = nullptr;
    engine::Text* levelindexText = nullptr;
    engine::Text* coinsText = nullptr;
    // The level whose board is built; -1 before any, kDailyBoard for the daily puzzle.
    int activeLevelIndex = -1;
    static constexpr int kDailyBoard = -2;
    // Words of the level found so far.
    int countguess = 0;
    // First word of the stage in progress: 0, 4, 8, 12 or 16.
    int etap = 0;

private:
    void SetUp(DailyPuzzle* daily);
    void FindWord(int index);
    void ProgresText();
    void ShowCoins();
    engine::Routine HideYet();
    engine::Routine AddTiles();
    engine::Routine AddFoto();
    engine::Routine Islider();
    engine::Routine StartAds();

    bool stageChangePending_ = false;
    DailyPuzzle* daily_ = nullptr;
    int sliderRoutine_ = 0;
};
