#include "Scripts/LanguageButton.h"

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LanguageButton::Start() {
    // Only a save that is surely not there makes this the first start: a file that cannot be
    // looked at for a moment is read (or refused) like any other, never written over.
    if (!engine::platform::Files::Missing(SavesXMLLogic::Path())) {
        saves.LoadSave();
        // A damaged file can hold a language the game has no texts or words for: the player
        // chooses again rather than landing in a level scene that cannot be played.
        bool known = saves.lanindex >= 0 && saves.lanindex < int(Translation::language.size());
        Translation::languageindex = known ? saves.lanindex : -1;
        if (known) engine::SceneManager::LoadScene(kLevelScene);
    } else {
        // The first start: from now on every component can rely on the file being there.
        saves.ValueSave();
    }
    CreateButtonWithText::howmanytiles = 0;
    for (int i = 0; i < int(Translation::language.size()); ++i) {
        if (col.empty()) break;
        if (indexcolor >= int(col.size())) indexcolor = 0;
        InstantiateLanguage(Translation::language[size_t(i)], i, col[size_t(indexcolor)]);
        indexcolor += 1;
    }
}

void LanguageButton::InstantiateLanguage(const std::string& lantext, int index, engine::Color c) {
    if (!langPrefab || !langTransform) return;
    engine::GameObject* clone = langPrefab(langTransform);
    if (auto* label = clone->GetComponentInChildren<engine::Text>(true)) {
        label->text = lantext;
        // The button's colour stays; its name takes whichever ink reads on it.
        label->color = engine::Contrast::ReadableInk(c, label->color, darkInk, label->color,
                                                     label->fontSize, label->bold);
    }
    if (auto* image = clone->GetComponentInChildren<engine::Image>(true)) image->color = c;
    auto* button = clone->GetComponentInChildren<engine::Button>(true);
    if (!button) return;
    button->onClick.AddListener([this, index] {
        engine::Log::Info(std::to_string(index));
        SoundMain::ClickSound(0);
        Translation::languageindex = index;
        saves.LoadSave();
        saves.lanindex = index;
        saves.ValueSave();
        engine::SceneManager::LoadScene(kLevelScene);
    });
}
