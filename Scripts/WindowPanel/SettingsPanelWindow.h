// The settings screen of the level list: the sound switch (the save record's own, as the play
// screen's sound button has it), the language (the way back to the language screen, as the
// strip's language button does), high-contrast tiles, the statistics, and the reset, offered
// by the strip's own rule. The scene wires its buttons to the operations below.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StatsPanelWindow;
class PlaySceneSettings;
class SoundButtonLogic;

class SettingsPanelWindow : public engine::Component {
public:
    SaveValue saves;
    engine::GameObject* SettingsPanel = nullptr;
    engine::Text* panelText = nullptr;
    engine::Text* soundText = nullptr;
    engine::Text* soundValue = nullptr;
    engine::Text* languageText = nullptr;
    engine::Text* languageValue = nullptr;
    engine::Text* contrastText = nullptr;
    engine::Text* contrastValue = nullptr;
    engine::Text* statsText = nullptr;
    engine::Text* resetText = nullptr;
    // The row of the reset, shown when the strip shows its reset button.
    engine::GameObject* resetRow = nullptr;
    // The strip's reset button, whose rule the row follows.
    engine::GameObject* ResetButton = nullptr;
    StatsPanelWindow* stats = nullptr;
    PlaySceneSettings* strip = nullptr;
    // The play screen's sound button, shown the new setting when this screen changes it.
    SoundButtonLogic* soundButton = nullptr;

    void Start() override;
    // Opens the screen with the values as they are now.
    void Show();
    void CloseWithAnim();
    void Close();

    void ToggleSound();
    void ToggleContrast();
    void OpenStats();
    void ShowReset();

    void Refresh();
};
