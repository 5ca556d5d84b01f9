#include "Scripts/CreateButtonWithText.h"

#include <algorithm>

#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {
// Exactly 0.196, not 50/255.
constexpr engine::Color kDarkGrey{0.196f, 0.196f, 0.196f, 1};
}  // namespace

void CreateButtonWithText::Start() {
    mainLogic = GetComponent<MainLogic>();
}

void CreateButtonWithText::CreatorText() {
    const int L = Translation::languageindex;
    if (L < 0 || L >= 7) return;
    LoadTextFromREesources(Translation::langKey[size_t(L)]);
    StartRoutine(StopPleaseWait());
    for (size_t i = 0; i < textingame.size(); ++i) {
        ListString = SliceWords(textingame[i], -1);
        bool full = false;
        for (size_t j = 0; j < ListString.size(); ++j) {
            if (howmanytiles >= kMaxTiles) {
                Translation::hintindex = int(j);
                full = true;
                break;
            }
            if (j + 1 == ListString.size()) ++fullword;
            CreatButtonWithText(ListString[j], int(i), int(j));
        }
        if (full) break;
    }
    ListString.clear();
}

int CreateButtonWithText::TilesOnBoard(int wordIndex) const {
    int count = 0;
    for (GameObject* child : trText->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rec = child->GetComponentInChildren<PrefabComponents>();
        if (rec && rec->type == "text" && rec->index == wordIndex) ++count;
    }
    return count;
}

void CreateButtonWithText::CreatorTextMainLogic() {
    for (size_t i = size_t(std::max(fullword, 0)); i < textingame.size(); ++i) {
        // A word found before all its slices were placed (a word hint on a cut-off word) is
        // complete: cutting the marker's digits into tiles would put junk on the board.
        if (textingame[i] == kSolvedMarker) {
            if (int(i) == fullword) ++fullword;
            Translation::hintindex = 0;
            continue;
        }
        ListString = SliceWords(textingame[i], 2 * TilesOnBoard(int(i)));
        for (size_t j = 0; j < ListString.size(); ++j) {
            if (howmanytiles >= kMaxTiles) {
                ListString.clear();
                return;
            }
            if (j + 1 == ListString.size()) ++fullword;
            CreatButtonWithText(ListString[j], int(i), Translation::hintindex);
            ++Translation::hintindex;
        }
        Translation::hintindex = 0;
    }
    ListString.clear();
}

GameObject* CreateButtonWithText::TakeHiddenTile() {
    for (auto it = ListGame.begin(); it != ListGame.end(); ++it) {
        GameObject* tile = *it;
        auto* rec = tile->GetComponent<PrefabComponents>();
        if (!rec || !rec->solved || tile->ActiveSelf() || tile->IsDestroyed()) continue;
        ListGame.erase(it);
        // Back to what a fresh clone of the template is: unselected, unmarked, full size and
        // opaque, in the layout and taking taps, last in the grid.
        rec->click = false;
        rec->solved = false;
        if (rec->textBut) rec->textBut->color = kDarkGrey;
        if (rec->fullImage) rec->fullImage->color = engine::Color::White();
        if (rec->poriadokText) rec->poriadokText->text.clear();
        if (rec->bord) {
            rec->bord->effectColor = rimColor_;
            rec->bord->effectDistance = rimDistance_;
        }
        if (auto* anim = tile->GetComponent<engine::Animation>()) anim->Stop();
        tile->SetLocalScale({1, 1, 1});
        if (auto* group = tile->GetComponent<engine::CanvasGroup>()) {
            group->alpha = 1;
            group->blocksRaycasts = true;
        }
        engine::RectTransform::Of(tile)->ignoreLayout = false;
        tile->SetActive(true);
        tile->SetAsLastSibling();
        return tile;
    }
    return nullptr;
}

void CreateButtonWithText::CreatButtonWithText(const String16& str, int ind, int hintind) {
    // A tile hidden after its word was found is made over rather than a new one cloned, so the
    // objects of a level in play stay near the 20 on the board however many words are found.
    GameObject* tile = TakeHiddenTile();
    const bool fresh = tile == nullptr;
    if (fresh) tile = prText(trText);
    if (auto* label = tile->GetComponentInChildren<engine::Text>(true)) {
        label->SetText16(engine::ToUpper(str));
    }
    auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
    rec->index = ind;
    rec->hintindex = hintind;
    rec->type = "text";
    if (rec->back_sprite && !back_sprites.empty()) {
        rec->back_sprite->sprite =
            back_sprites[size_t(engine::Random::Range(0, int(back_sprites.size())))];
    }
    if (fresh && rec->bord) {
        rimColor_ = rec->bord->effectColor;
        rimDistance_ = rec->bord->effectDistance;
    }
    // A tile made over keeps the tap reaction it was given when it was first made.
    if (auto* button = tile->GetComponentInChildren<engine::Button>(true); button && fresh) {
        button->onClick.AddListener([this, tile] { OnTileTap(tile); });
    }
    ++howmanytiles;
    ListGame.push_back(tile);
}

void CreateButtonWithText::OnTileTap(GameObject* tile) {
    auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
    // A found word's tiles stay on screen for their animation; they are no longer letters.
    if (!rec || rec->solved) return;
    SoundMain::ClickSound(0);
    if (rec->click) {
        if (rec->textBut) rec->textBut->color = kDarkGrey;
        if (rec->fullImage) rec->fullImage->color = engine::Color::White();
        rec->click = false;
        std::erase(atom, tile);
    } else {
        const int c = std::clamp(Translation::colind, 0, int(Translation::fullImCol.size()) - 1);
        const engine::Color fill = Translation::fullImCol[size_t(c)];
        if (rec->fullImage) rec->fullImage->color = fill;
        // White letters on the selection colour, unless that colour is too light for them.
        if (rec->textBut) {
            rec->textBut->color = engine::Contrast::ReadableInk(
                fill, engine::Color::White(), kDarkGrey, engine::Color::White(),
                rec->textBut->fontSize, rec->textBut->bold);
        }
        rec->click = true;
        atom.push_back(tile);
    }
    if (field) field->SetText16(Fieldtext());
}

String16 CreateButtonWithText::Fieldtext() {
    String16 spelled;
    for (GameObject* tile : atom) {
        if (auto* label = tile->GetComponentInChildren<engine::Text>(true)) {
            spelled += label->Text16();
        }
    }
    if (field) field->SetText16(spelled);
    return spelled;
}

void CreateButtonWithText::CreateTextClear() {
    // The last word's tiles may still be fading when the player moves on; left active in the
    // grid, the next level would count them as tiles of its own word of that index. They are
    // destroyed too: the next level makes its own, and a hidden tile left under the grid with the
    // index of a word of this level would be taken for one of the next level's.
    for (GameObject* tile : ListGame) {
        tile->SetActive(false);
        GameObject::Destroy(tile);
    }
    ListGame.clear();
    ListString.clear();
    atom.clear();
    textingame.clear();
    howmanytiles = 0;
    fullword = 0;
}

engine::Routine CreateButtonWithText::StopPleaseWait() {
    co_await engine::WaitForSeconds{0.3f};
    if (pleaseWaitPanel) pleaseWaitPanel->SetActive(false);
}

void CreateButtonWithText::LoadTextFromREesources(const String16& langkey) {
    if (Translation::languageindex < 0 || Translation::languageindex >= 7) return;
    const String16& longKey = Translation::langKey2[size_t(Translation::languageindex)];
    for (const auto& asset : Translation::text_asset) {
        if (!asset) continue;
        String16 text = StartOperation::Preobras(asset->Text(), StartOperation::kKey);
        std::vector<String16> parts = engine::Split(text, u'\n');
        // Six parts or fewer: the file's lines end in CR alone.
        if (parts.size() <= 6) parts = engine::Split(text, u'\r');
        for (String16& part : parts) {
            if (engine::Contains(part, langkey)) {
                part = engine::Trim(engine::RemoveAll(part, langkey));
                textingame.push_back(part);
            }
            if (engine::Contains(part, longKey)) {
                part = engine::Trim(engine::RemoveAll(part, longKey));
                textingame.push_back(part);
            }
        }
    }
}

std::vector<String16> CreateButtonWithText::SliceWords(const String16& words, int getindex) {
    std::vector<String16> slices;
    const size_t n = words.size();
    size_t s = getindex == -1 ? 0 : size_t(std::max(getindex, 0));
    const bool odd = !IsNumberChetnoe(words);
    for (; s < n; s += 2) {
        slices.push_back(odd && s == n - 1 ? words.substr(s, 1) : words.substr(s, 2));
    }
    return slices;
}

bool CreateButtonWithText::IsNumberChetnoe(const String16& str) {
    return str.size() % 2 == 0;
}
