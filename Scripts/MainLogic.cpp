#include "Scripts/MainLogic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Scripts/ADS/AdsManager.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/DailyPuzzle.h"
#include "Scripts/GameSettings.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Sound/WinSound.h"
#include "Scripts/Translation.h"
#include "engine/ads/AdvertisingSdk.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {

constexpr engine::Color kDarkGrey{0.196f, 0.196f, 0.196f, 1};

// The current language's slot in the save record's per-language arrays.
size_t Lang() {
    return size_t(std::clamp(Translation::languageindex, 0, 6));
}

// Named animations play on the first animation component on the object or below it.
void PlayNamed(GameObject* object, const std::string& name) {
    if (!object) return;
    if (auto* anim = object->GetComponentInChildren<engine::Animation>(true)) anim->Play(name);
}

void OpenPanel(GameObject* panel, const std::string& name) {
    if (!panel) return;
    panel->SetActive(true);
    PlayNamed(panel, name + "_start");
}

}  // namespace

MainLogic::MainLogic() = default;

void MainLogic::Start() {
    buttonWithText = GetComponent<CreateButtonWithText>();
    winSound = GetComponent<WinSound>();
    if (adsManager) adsManager->ShowBannerAd();
}

void MainLogic::OnDestroy() {
    if (adsManager) engine::AdvertisingSdk::Current().Hide(adsManager->ad_banner);
}

void MainLogic::MainLogicStart() {
    if (activeLevelIndex == Translation::LevelIndex) return;
    SetUp(nullptr);
}

void MainLogic::MainLogicStartDaily(DailyPuzzle* daily) {
    if (!daily || activeLevelIndex == kDailyBoard) return;
    SetUp(daily);
}

void MainLogic::SetUp(DailyPuzzle* daily) {
    if (!buttonWithText) buttonWithText = GetComponent<CreateButtonWithText>();
    if (!winSound) winSound = GetComponent<WinSound>();
    if (!buttonWithText || !answerText) return;
    daily_ = daily;
    activeLevelIndex = daily ? kDailyBoard : Translation::LevelIndex;
    const size_t L = Lang();

    buttonWithText->CreatorText();
    if (daily) {
        answerText->AnswerTextStart(&daily->Found());
    } else {
        answerText->AnswerTextStart();
    }
    Translation::coinsText = coinsText;
    Translation::VIDEOButton = VIDEOButton;

    saves.LoadSave();
    etap = daily ? 0 : saves.etap[L];
    ShowCoins();

    if (Translation::LevelIndex == 0 && !daily) OpenPanel(ReglasPanel, "ReglasPanel");

    auto& words = buttonWithText->textingame;
    std::vector<int> solved = daily ? daily->Found()
                                    : std::vector<int>(saves.indexSolvedWords[L].Items().begin(),
                                                       saves.indexSolvedWords[L].Items().end());
    std::sort(solved.begin(), solved.end());
    for (int s : solved) {
        if (s < 0 || size_t(s) >= words.size()) continue;
        for (GameObject* child : panelfortiles->Children()) {
            // The level left last may still have tiles on their way out (destroyed at the end of
            // the frame): they are not this board's.
            if (child->IsDestroyed()) continue;
            auto* rec = child->GetComponentInChildren<PrefabComponents>(true);
            if (!rec || rec->index != s) continue;
            --CreateButtonWithText::howmanytiles;
            child->SetActive(false);
        }
        // Written even when none of the word's tiles is on the board yet, so a found word is
        // never placed again by the top-up.
        words[size_t(s)] = CreateButtonWithText::kSolvedMarker;
        buttonWithText->CreatorTextMainLogic();
    }

    if (levelindexText) {
        levelindexText->text =
            daily ? daily->BoardTitle()
                  : engine::Format("{0} {1}", {Translation::m_level[L],
                                               std::to_string(Translation::LevelIndex + 1)});
    }
    countguess = int(solved.size());
    if (slide_progress) {
        slide_progress->maxValue = float(words.size());
        slide_progress->value = 0;
    }
    ProgresText();
    StartRoutine(TimeShuffle(false));
    Translation::colind = engine::Random::Range(0, 8);
}

void MainLogic::Update() {
    if (!fildWords || !buttonWithText || fildWords->text.empty()) return;
    // Between a stage's last word and the next stage's rows the window already holds the new
    // words; a word found then would be saved with no row to show it, so the check waits.
    if (stageChangePending_) return;
    auto& words = buttonWithText->textingame;
    const String16 spelled = fildWords->Text16();
    const int end = std::min(etap + 4, int(words.size()));
    int found = -1;
    for (int i = std::max(etap, 0); i < end; ++i) {
        if (engine::ToUpper(words[size_t(i)]) == spelled) {
            found = i;
            break;
        }
    }
    if (found < 0) return;

    // A word a hint gave away is credited as the hinted one when the stage holds it twice.
    int k = found;
    const int hinted = Translation::imageindex;
    if (hinted >= std::max(etap, 0) && hinted < end &&
        engine::ToUpper(words[size_t(hinted)]) == spelled) {
        k = hinted;
    }
    FindWord(k);
    if (answerText) {
        for (GameObject* row : answerText->TextList) {
            auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
            if (!rec || rec->fotoind != k) continue;
            if (rec->answerText)
                rec->answerText->SetText16(AnswerTextPrefComponent::SolvedForm(rec->answer));
            rec->answeryes = true;
            ++Translation::fotoIndex;
        }
    }
    StartRoutine(StartAds());
    ProgresText();
    Translation::imageindex = -1;
    Translation::colind = engine::Random::Range(0, 8);

    const size_t L = Lang();
    if (daily_) {
        saves.LoadSave();
        const bool last = countguess >= int(words.size());
        if (saves.sound && !last && onewinsound) onewinsound->Play();
        if (saves.sound && last && winSound) winSound->sou.Invoke();
        daily_->WordFound(k);
        if (last) daily_->Finished();
        Translation::imageindex = -1;
        return;
    }
    if (countguess < int(words.size())) {
        saves.LoadSave();
        if (saves.sound && onewinsound) onewinsound->Play();
        if (Translation::fotoIndex > 3) {
            saves.LoadSave();
            saves.etap[L] += 4;
            saves.ValueSave();
            stageChangePending_ = true;
            StartRoutine(AddFoto());
            etap += 4;
            Translation::fotoIndex = 0;
        }
    } else {
        saves.LoadSave();
        if (saves.sound && winSound) winSound->sou.Invoke();
        OpenPanel(LevelComletedPanel, "LevelComletedPanel");
        // Rating means opening the store page: without one there is nothing to ask for.
        if (!saves.rate && GameSettings::Get().StorePageSet()) OpenPanel(RatePanel, "RatePanel");
        saves.DeleteProgress();
        engine::Log::Info("уровень пройден");
    }
    Translation::imageindex = -1;
}

void MainLogic::FindWord(int index) {
    const size_t L = Lang();
    // The word and its pay in one write: a game stopped between two writes would keep the word
    // and lose its coins for good. The daily puzzle's words are not the level's, and it pays
    // once, at its end.
    if (!daily_) {
        const int points = Translation::ByLevel(Translation::m_points, Translation::LevelIndex);
        saves.LoadSave();
        saves.indexSolvedWords[L].Add(index);
        saves.dopsmall[L].Set(index, -1);
        saves.coins = SaveValue::WrappingAdd(saves.coins, points);
        saves.ValueSave();
        ShowCoins();
    }

    auto& words = buttonWithText->textingame;
    for (GameObject* tile : buttonWithText->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (!rec || rec->index != index) continue;
        rec->solved = true;
        // The tile plays its farewell in its own place, and nothing else moves until it is over
        // (AddTiles); it takes no more taps.
        if (auto* group = tile->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
        if (!rec->nameAnim.empty()) PlayNamed(tile, rec->nameAnim[0]);
        --CreateButtonWithText::howmanytiles;
    }
    if (index >= 0 && size_t(index) < words.size()) {
        words[size_t(index)] = CreateButtonWithText::kSolvedMarker;
    }
    if (fildWords) fildWords->text.clear();
    for (GameObject* tile : buttonWithText->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (!rec) continue;
        rec->click = false;
        if (rec->fullImage) rec->fullImage->color = engine::Color::White();
        if (rec->textBut) rec->textBut->color = kDarkGrey;
    }
    StartRoutine(AddTiles());
    buttonWithText->atom.clear();
    ++countguess;
    StartRoutine(HideYet());
}

void MainLogic::ShowCoins() {
    saves.LoadSave();
    if (coinsText) coinsText->text = std::to_string(saves.coins);
}

void MainLogic::ProgresText() {
    const size_t total = buttonWithText ? buttonWithText->textingame.size() : 0;
    if (progresText) {
        progresText->text =
            engine::Format("{0} - {1}", {std::to_string(countguess), std::to_string(total)});
    }
    // One bar animation at a time: two side by side would leave the bar above the count.
    if (sliderRoutine_) StopRoutine(sliderRoutine_);
    sliderRoutine_ = StartRoutine(Islider());
}

void MainLogic::SuffleTransform(bool start) {
    StartRoutine(TimeShuffle(start));
}

void MainLogic::MainLogicClear() {
    countguess = 0;
    etap = 0;
}

void MainLogic::LeaveLevel() {
    // A stage change, a top-up or a shuffle still pending belongs to the level left.
    StopAllRoutines();
    sliderRoutine_ = 0;
    stageChangePending_ = false;
    if (buttonWithText) buttonWithText->CreateTextClear();
    if (answerText) answerText->AnswerTextClearProgress();
    if (fildWords) fildWords->text.clear();
    MainLogicClear();
    activeLevelIndex = -1;
    Translation::fotoIndex = 0;
    Translation::imageindex = -1;
    if (DailyPuzzle* daily = std::exchange(daily_, nullptr)) daily->BoardLeft();
}

engine::Routine MainLogic::HideYet() {
    co_await engine::WaitForSeconds{1.3f};
    for (GameObject* tile : buttonWithText->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (rec && rec->solved) tile->SetActive(false);
    }
}

// The count is read when the wait is over, so a word found in the meantime moves it past 6 or 17.
engine::Routine MainLogic::StartAds() {
    co_await engine::WaitForSeconds{2};
    if ((countguess == 6 || countguess == 17) && adsManager) adsManager->ShowInterstialAd();
}

engine::Routine MainLogic::AddTiles() {
    co_await engine::WaitForSeconds{0.3f};
    // The found tiles have faded out by now (their farewell is shorter than this wait): they
    // give up their places, and the others close up and take the new tiles in beside them.
    for (GameObject* tile : buttonWithText->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (rec && rec->solved) engine::RectTransform::Of(tile)->ignoreLayout = true;
    }
    buttonWithText->CreatorTextMainLogic();
    StartRoutine(TimeShuffle(true));
}

engine::Routine MainLogic::AddFoto() {
    co_await engine::WaitForSeconds{1.5f};
    if (answerText) answerText->CreateFoto();
    stageChangePending_ = false;
}

engine::Routine MainLogic::Islider() {
    if (!slide_progress) co_return;
    int n = int(slide_progress->value);
    while (n > 0) {
        co_await engine::WaitForSeconds{0.01f};
        slide_progress->value -= 1;
        --n;
    }
    n = int(slide_progress->value);
    while (n < countguess) {
        co_await engine::WaitForSeconds{0.03f};
        slide_progress->value += 1;
        ++n;
    }
}

engine::Routine MainLogic::TimeShuffle(bool start) {
    if (!panelfortiles) co_return;
    std::vector<GameObject*> tiles;
    std::vector<int> positions;
    const int children = int(panelfortiles->ChildCount());
    for (GameObject* child : panelfortiles->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        tiles.push_back(child);
        positions.push_back(child->SiblingIndex());
        child->SetSiblingIndex(engine::Random::Range(0, children - 1));
    }
    while (!tiles.empty()) {
        co_await engine::WaitForSeconds{0.1f};
        // The board it was shuffling is gone (the level was left and its tiles destroyed).
        const auto& now = panelfortiles->Children();
        for (GameObject* tile : tiles) {
            if (std::find(now.begin(), now.end(), tile) == now.end() || tile->IsDestroyed()) {
                co_return;
            }
        }
        const size_t t = size_t(engine::Random::Range(0, int(tiles.size())));
        const size_t p = size_t(engine::Random::Range(0, int(positions.size())));
        GameObject* tile = tiles[t];
        const int position = positions[p];
        for (GameObject* other : tiles) {
            if (other->SiblingIndex() == position) PlayNamed(other, "Buttontext_shuffle");
        }
        PlayNamed(tile, "Buttontext_shuffle");
        tile->SetSiblingIndex(position);
        if (start) SoundMain::ClickSound(1);
        tiles.erase(tiles.begin() + std::ptrdiff_t(t));
        positions.erase(positions.begin() + std::ptrdiff_t(p));
    }
}
