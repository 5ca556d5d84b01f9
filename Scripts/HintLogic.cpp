#include "Scripts/HintLogic.h"

#include <algorithm>

#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {

// The outline of a tile no hint has marked.
constexpr engine::Color kUnmarked{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

size_t Lang() {
    return size_t(std::clamp(Translation::languageindex, 0, 6));
}

void RemoveListed(std::vector<int>& words, const SaveValue::List& listed) {
    std::erase_if(words, [&](int w) { return listed.Contains(w); });
}

int Entry(const SaveValue::List& list, int i) {
    return i >= 0 && i < list.Count() ? list[i] : -1;
}

}  // namespace

void HintLogic::Start() {
    FindCompanions();
}

void HintLogic::FindCompanions() {
    if (!mainLogic) mainLogic = GetComponent<MainLogic>();
    if (!CreateText) CreateText = GetComponent<AnswerTextPrefPanel>();
    if (!buttonWithText) buttonWithText = GetComponent<CreateButtonWithText>();
}

void HintLogic::OpenPurchase() {
    if (!Purchasewindow) return;
    Purchasewindow->SetActive(true);
    PlayPanelAnimation(Purchasewindow, "PurchasePanel_start");
}

std::vector<int> HintLogic::Candidates() const {
    std::vector<int> words;
    if (!CreateText) return words;
    for (GameObject* row : CreateText->TextList) {
        auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
        if (rec && !rec->answeryes) words.push_back(rec->fotoind);
    }
    return words;
}

bool HintLogic::OnShow(int word) const {
    if (!CreateText) return false;
    for (GameObject* row : CreateText->TextList) {
        auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
        if (rec && rec->fotoind == word) return true;
    }
    return false;
}

void HintLogic::PayAndSave(int price) {
    // The reveal and its price go to the file in one write, so a game killed in between can
    // neither keep the letters unpaid nor take the coins for letters it forgot. The subtraction
    // wraps as the saved coin count always has.
    saves.coins = int(uint32_t(saves.coins) - uint32_t(price));
    saves.ValueSave();
    if (mainLogic && mainLogic->coinsText) mainLogic->coinsText->text = std::to_string(saves.coins);
}

void HintLogic::SmallHint(bool buyed) {
    FindCompanions();
    if (!buttonWithText) return;
    const size_t L = Lang();
    saves.LoadSave();
    const int price = Translation::ByLevel(Translation::smallcoi, Translation::LevelIndex);
    if (saves.coins < price && !buyed) {
        OpenPurchase();
        return;
    }

    std::vector<int> fresh = Candidates();
    RemoveListed(fresh, saves.bighint[L]);
    RemoveListed(fresh, saves.smallhint[L]);
    auto& dopsmall = saves.dopsmall[L];
    // The target outlives the scene: one left by a level of another language means nothing here.
    if (!OnShow(Translation::imageindex)) Translation::imageindex = -1;
    if (Translation::imageindex == -1) {
        for (int i = 0; i < dopsmall.Count(); ++i) {
            // Only a word of the stage on show: a stray entry of a hand-made save would hold the
            // squares for ever.
            if (dopsmall[i] != 0 && dopsmall[i] != -1 && OnShow(i)) {
                Translation::imageindex = i;
                break;
            }
        }
    }
    if (!fresh.empty() && Translation::imageindex == -1) {
        Translation::imageindex = fresh[size_t(engine::Random::Range(0, int(fresh.size())))];
    }
    // With every row answered (the pause before the next stage, a finished level) there is no
    // word to work on; falling back to word 0 would mark and charge for a word of another stage.
    const int target = Translation::imageindex;
    const auto& words = buttonWithText->textingame;
    const int k = Entry(dopsmall, target);
    if (target < 0 || size_t(target) >= words.size() || k == -1) {
        engine::Log::Info("решено");
        return;
    }

    for (GameObject* child : tile ? tile->Children() : std::vector<GameObject*>{}) {
        auto* rec = child->GetComponentInChildren<PrefabComponents>(true);
        if (!rec) continue;
        if (rec->bord) rec->bord->effectColor = kUnmarked;
        if (rec->poriadokText) rec->poriadokText->text.clear();
    }

    // The word may be cut off, its later tiles not on the board yet: the count of its squares
    // comes from the word, the row shows the revealed slices, and only the tiles there are marked.
    const std::vector<String16> slices =
        CreateButtonWithText::SliceWords(engine::ToUpper(words[size_t(target)]), -1);
    const int squares = int(slices.size());
    const int n = std::min(buyed ? k : k + 1, squares);
    const int c = std::clamp(Translation::colind, 0, int(Translation::borderImCol.size()) - 1);
    for (GameObject* t : buttonWithText->ListGame) {
        auto* rec = t->GetComponentInChildren<PrefabComponents>(true);
        if (!rec || rec->index != target || rec->hintindex < 0 || rec->hintindex >= n) continue;
        if (rec->bord) rec->bord->effectColor = Translation::borderImCol[size_t(c)];
        if (rec->poriadokText) rec->poriadokText->text = std::to_string(rec->hintindex + 1);
    }
    String16 prefix;
    for (int i = 0; i < n; ++i) prefix += slices[size_t(i)];
    if (CreateText) {
        for (GameObject* row : CreateText->TextList) {
            auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
            if (!rec || rec->fotoind != target || !rec->answerText) continue;
            rec->answerText->SetText16(AnswerTextPrefComponent::RevealedForm(rec->answer, prefix));
        }
    }
    if (buyed) return;

    if (k == 0) saves.smallhint[L].Add(target);
    if (n == squares) {
        if (mainLogic && mainLogic->fildWords) {
            mainLogic->fildWords->SetText16(engine::ToUpper(words[size_t(target)]));
        }
        dopsmall.Set(target, -1);
        saves.bighint[L].Add(target);
    } else {
        dopsmall.Set(target, n);
    }
    PayAndSave(price);
}

void HintLogic::BgHint() {
    FindCompanions();
    if (!buttonWithText) return;
    const size_t L = Lang();
    saves.LoadSave();
    const int price = Translation::ByLevel(Translation::bigcoi, Translation::LevelIndex);
    if (saves.coins < price) {
        OpenPurchase();
        return;
    }
    std::vector<int> open = Candidates();
    RemoveListed(open, saves.bighint[L]);
    const auto& words = buttonWithText->textingame;
    std::erase_if(open, [&](int w) { return w < 0 || size_t(w) >= words.size(); });
    if (open.empty()) {
        engine::Log::Info("нечего отгадывать");
        return;
    }
    const int target = open[size_t(engine::Random::Range(0, int(open.size())))];
    Translation::imageindex = target;
    for (GameObject* row : CreateText->TextList) {
        auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
        if (rec && rec->fotoind == target) rec->answeryes = true;
    }
    if (mainLogic && mainLogic->fildWords) {
        mainLogic->fildWords->SetText16(engine::ToUpper(words[size_t(target)]));
    }
    saves.bighint[L].Add(target);
    // A partly revealed word is listed already, at its first square.
    if (!saves.smallhint[L].Contains(target)) saves.smallhint[L].Add(target);
    saves.dopsmall[L].Set(target, -1);
    PayAndSave(price);
}

void HintLogic::Shuffle() {
    FindCompanions();
    if (mainLogic) mainLogic->SuffleTransform(true);
}
