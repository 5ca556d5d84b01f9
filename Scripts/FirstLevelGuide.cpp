#include "Scripts/FirstLevelGuide.h"

#include <algorithm>
#include <vector>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/ExtraTexts.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PlayerFile.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

bool Seen() {
    nlohmann::json guide = PlayerFile::Section(FirstLevelGuide::kSection);
    auto it = guide.find("seen");
    return it != guide.end() && it->is_boolean() && it->get<bool>();
}

constexpr float kRingPad = 10;

}  // namespace

bool FirstLevelGuide::NoProgress(const SaveValue& save) {
    for (size_t L = 0; L < 7; ++L) {
        if (save.progress_ended_levels[L] != 0 || save.etap[L] != 0) return false;
        if (save.indexSolvedWords[L].Count() || save.bighint[L].Count() ||
            save.smallhint[L].Count())
            return false;
    }
    return true;
}

void FirstLevelGuide::Start() {
    if (GuidePanel) GuidePanel->SetActive(false);
    // Decided once a scene: a player who has seen it, or who has played already, never will.
    saves.LoadSave();
    if (Seen() || !NoProgress(saves)) step_ = Step::Done;
    if (skipText) skipText->text = ExtraTexts::In(ExtraTexts::m_skip);
    if (nextText) nextText->text = ExtraTexts::In(ExtraTexts::m_gotIt);
}

void FirstLevelGuide::Update() {
    if (step_ == Step::Done) return;
    if (step_ == Step::Waiting) {
        const bool playing =
            list && list->LevelPanelCanvas && list->LevelPanelCanvas->Position().x != 0;
        if (!playing || Translation::LevelIndex != 0 || !board || board->ListGame.empty()) return;
        // The first level's guide, not the daily puzzle's: that one has no hints to point at.
        if (board->mainLogic && board->mainLogic->PlayingDaily()) return;
        // The rules come first; the guide starts once they are closed.
        if (rules && rules->ActiveSelf()) return;
        Begin();
        return;
    }
    // Back on the list: the guide waits hidden until the level is open again.
    const bool playing =
        list && list->LevelPanelCanvas && list->LevelPanelCanvas->Position().x != 0;
    if (GuidePanel) GuidePanel->SetActive(playing);
    if (!playing) return;
    if (step_ == Step::Tiles) {
        if (engine::GameObject* tile = NextTile()) {
            PointAt(tile);
        } else if (word_ >= 0 && size_t(word_) < board->textingame.size() &&
                   board->textingame[size_t(word_)] == CreateButtonWithText::kSolvedMarker) {
            Show(Step::Photo);
        }
        return;
    }
    PointAt(step_ == Step::Photo ? photo : step_ == Step::Coins ? coins : help);
}

void FirstLevelGuide::Begin() {
    // The first word of the stage on show that is not solved yet.
    word_ = -1;
    for (engine::GameObject* tile : board->ListGame) {
        auto* rec = tile->GetComponent<PrefabComponents>();
        if (rec && !rec->solved && tile->ActiveInHierarchy() && (word_ < 0 || rec->index < word_))
            word_ = rec->index;
    }
    if (word_ < 0) return;
    Show(Step::Tiles);
}

void FirstLevelGuide::Show(Step step) {
    step_ = step;
    if (GuidePanel) GuidePanel->SetActive(true);
    const ExtraTexts::Texts* texts[] = {&ExtraTexts::m_guideTiles, &ExtraTexts::m_guidePhoto,
                                        &ExtraTexts::m_guideCoins, &ExtraTexts::m_guideHelp};
    if (guideText) guideText->text = ExtraTexts::In(*texts[int(step) - int(Step::Tiles)]);
    // The word is spelled on the tiles themselves: no button to press in that step.
    if (nextButton) nextButton->Owner()->SetActive(step != Step::Tiles);
    // The card keeps clear of what it points at: above the board, below the photo and the bar,
    // above HELP.
    if (bubble) {
        const float y = step == Step::Tiles   ? -110
                        : step == Step::Photo ? -430
                        : step == Step::Coins ? -110
                                              : -640;
        engine::RectTransform::Of(bubble)->SetAnchoredPosition({0, y});
    }
}

void FirstLevelGuide::Next() {
    if (step_ == Step::Photo) return Show(Step::Coins);
    if (step_ == Step::Coins) return Show(Step::Help);
    if (step_ == Step::Help) Finish();
}

void FirstLevelGuide::Skip() {
    if (step_ != Step::Done && step_ != Step::Waiting) Finish();
}

bool FirstLevelGuide::SkipIfShown() {
    if (!GuidePanel || !GuidePanel->ActiveInHierarchy()) return false;
    Skip();
    return true;
}

void FirstLevelGuide::Finish() {
    step_ = Step::Done;
    if (GuidePanel) GuidePanel->SetActive(false);
    nlohmann::json guide = PlayerFile::Section(kSection);
    guide["seen"] = true;
    PlayerFile::WriteSection(kSection, guide);
}

engine::GameObject* FirstLevelGuide::NextTile() const {
    std::vector<PrefabComponents*> tiles;
    for (engine::GameObject* tile : board->ListGame) {
        auto* rec = tile->GetComponent<PrefabComponents>();
        if (rec && rec->index == word_ && !rec->solved && tile->ActiveInHierarchy())
            tiles.push_back(rec);
    }
    std::sort(tiles.begin(), tiles.end(),
              [](auto* a, auto* b) { return a->hintindex < b->hintindex; });
    for (PrefabComponents* rec : tiles) {
        if (!rec->click) return rec->Owner();
    }
    return nullptr;
}

void FirstLevelGuide::PointAt(engine::GameObject* target) {
    if (!ring) return;
    ring->SetActive(target != nullptr);
    if (!target) return;
    engine::ScreenRect r = engine::RectTransform::Of(target)->Screen();
    engine::RectTransform* rt = engine::RectTransform::Of(ring);
    rt->sizeDelta = engine::Vector2{r.w + 2 * kRingPad, r.h + 2 * kRingPad};
    // The overlay spans the canvas, its ring pinned at the top left (y up).
    rt->SetAnchoredPosition({r.x - kRingPad, -(r.y - kRingPad)});
}
