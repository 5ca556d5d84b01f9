#include "Scripts/KeyboardPlay.h"

#include <algorithm>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {

bool IsLetter(char16_t c) {
    // Blanks and hyphens in a word stand on its tiles but are never typed.
    return c != u' ' && c != u'-' && c != u'\'' && c > 0x20;
}

String16 LettersOf(const String16& s) {
    String16 out;
    for (char16_t c : engine::ToUpper(s)) {
        if (IsLetter(c)) out += c;
    }
    return out;
}

String16 TileLetters(GameObject* tile) {
    auto* label = tile->GetComponentInChildren<engine::Text>(true);
    return label ? LettersOf(label->Text16()) : String16();
}

}  // namespace

void KeyboardPlay::Update() {
    if (!board || !mainLogic) return;
    const bool back = engine::Input::GetKeyDown(engine::KeyCode::Backspace);
    const std::string& typed = engine::Input::TypedText();
    if (!back && typed.empty()) return;
    if (!BoardReachable()) {
        pending_.clear();
        return;
    }
    if (back) {
        if (!pending_.empty()) {
            pending_.clear();
        } else if (!board->atom.empty()) {
            if (auto* b = board->atom.back()->GetComponentInChildren<engine::Button>(true)) {
                b->Click();
            }
        }
    }
    for (char16_t c : LettersOf(engine::Utf8ToUtf16(typed))) Type(c);
}

void KeyboardPlay::Type(char16_t letter) {
    pending_ += letter;
    if (pending_.size() >= 2) {
        if (TapTileSpelling(pending_)) {
            pending_.clear();
            return;
        }
        // No tile of both letters: the first may stand alone, the second starts the next tile.
        String16 first = pending_.substr(0, 1), second = pending_.substr(1);
        pending_.clear();
        if (TapTileSpelling(first)) Type(second[0]);
        return;
    }
    // One letter: a tile of just that letter is taken at once when it ends a word, or when no
    // two-letter tile starts with it; otherwise the next letter decides.
    bool longer = false;
    for (GameObject* tile : board->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (!tile->ActiveInHierarchy() || !rec || rec->solved || rec->click) continue;
        String16 l = TileLetters(tile);
        if (l.size() > 1 && l[0] == letter) longer = true;
    }
    if ((!longer || CompletesAWord(pending_)) && TapTileSpelling(pending_)) pending_.clear();
    if (!longer) pending_.clear();
}

bool KeyboardPlay::TapTileSpelling(const String16& letters) {
    for (GameObject* tile : board->ListGame) {
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (!tile->ActiveInHierarchy() || !rec || rec->solved || rec->click) continue;
        if (TileLetters(tile) != letters) continue;
        auto* b = tile->GetComponentInChildren<engine::Button>(true);
        if (!b || !b->interactable) continue;
        b->Click();
        return true;
    }
    return false;
}

bool KeyboardPlay::CompletesAWord(const String16& letters) const {
    String16 spelled;
    for (GameObject* tile : board->atom) spelled += TileLetters(tile);
    spelled += letters;
    const auto& words = board->textingame;
    const int from = std::max(mainLogic->etap, 0);
    const int to = std::min(from + 4, int(words.size()));
    for (int i = from; i < to; ++i) {
        if (LettersOf(words[size_t(i)]) == spelled) return true;
    }
    return false;
}

bool KeyboardPlay::BoardReachable() const {
    // The tiles' container stands under any dialog: an open tile a pointer could tap at its
    // middle means the board is open to the keys as well. A found word's tiles say nothing: they
    // fade out in their places for a while and take no taps, and the typing goes on meanwhile.
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return false;
    for (GameObject* tile : board->ListGame) {
        if (!tile->ActiveInHierarchy()) continue;
        auto* rec = tile->GetComponentInChildren<PrefabComponents>(true);
        if (!rec || rec->solved) continue;
        auto* b = tile->GetComponentInChildren<engine::Button>(true);
        auto* rt = b ? engine::RectTransform::Of(b->Owner()) : nullptr;
        if (!rt) continue;
        return engine::EventSystem::ButtonAt(*scenes, rt->Screen().Center()) == b;
    }
    return false;
}
