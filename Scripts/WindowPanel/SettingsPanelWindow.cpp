/*
 * Shows the sound, language and contrast settings, and hands the statistics and reset buttons on
 * to the components that open those dialogs. Start writes the fixed captions, while Refresh
 * rewrites the values from the save record and the global settings. Show and both toggles go
 * through Refresh, so a value label is worked out from the stored state and not flipped on its
 * own.
 */
#include "Scripts/WindowPanel/SettingsPanelWindow.h"

#include <algorithm>

#include "Scripts/ExtraTexts.h"
#include "Scripts/HighContrastTiles.h"
#include "Scripts/PlaySceneSettings.h"
#include "Scripts/Sound/SoundButtonLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "Scripts/WindowPanel/StatsPanelWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

void Put(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

const std::string& OnOff(bool on) {
    return ExtraTexts::In(on ? ExtraTexts::m_on : ExtraTexts::m_off);
}

}  // namespace

void SettingsPanelWindow::Start() {
    Put(panelText, ExtraTexts::In(ExtraTexts::m_settings));
    Put(soundText, ExtraTexts::In(ExtraTexts::m_sound));
    Put(languageText, ExtraTexts::In(ExtraTexts::m_language));
    Put(contrastText, ExtraTexts::In(ExtraTexts::m_contrast));
    Put(statsText, ExtraTexts::In(ExtraTexts::m_stats));
    Put(resetText, ExtraTexts::In(Translation::m_reset));
    Refresh();
}

void SettingsPanelWindow::Refresh() {
    saves.LoadSave();
    Put(soundValue, OnOff(saves.sound));
    // The clamp keeps the lookup inside the seven names: an index of -1 shows entry 0, and 9 shows
    // entry 6.
    Put(languageValue, Translation::language[size_t(std::clamp(Translation::languageindex, 0, 6))]);
    Put(contrastValue, OnOff(HighContrastTiles::on));
    // The strip's own rule decides; the row only mirrors the strip's button.
    if (resetRow) resetRow->SetActive(ResetButton && ResetButton->ActiveSelf());
}

void SettingsPanelWindow::Show() {
    // Done before the panel becomes active, so values left from an earlier opening do not appear
    // first.
    Refresh();
    if (!SettingsPanel) return;
    SettingsPanel->SetActive(true);
    PlayPanelAnimation(SettingsPanel, "SettingsPanel_start");
}

void SettingsPanelWindow::CloseWithAnim() {
    // Only starts the clip; deactivating the panel is left to Close.
    if (SettingsPanel) PlayPanelAnimation(SettingsPanel, "SettingsPanel_close");
}

void SettingsPanelWindow::Close() {
    if (SettingsPanel) SettingsPanel->SetActive(false);
}

void SettingsPanelWindow::ToggleSound() {
    // Loaded again first, so the flip starts from the saved record and not from the copy this
    // component took at its last Refresh.
    saves.LoadSave();
    saves.sound = !saves.sound;
    saves.ValueSave();
    // The clicks and the play screen's sound button follow at once, so that no two switches of
    // the same setting disagree.
    if (engine::GameObject* holder = engine::GameObject::FindByName("soundgameobj")) {
        if (auto* player = holder->GetComponent<SoundMain>()) player->SoundForButton();
    }
    // Start is called by hand to redo the button's set-up, so it has to stay fit to run more than
    // once.
    if (soundButton) soundButton->Start();
    Refresh();
}

void SettingsPanelWindow::ToggleContrast() {
    HighContrastTiles::Set(!HighContrastTiles::on);
    Refresh();
}

void SettingsPanelWindow::OpenStats() {
    if (stats) stats->Show();
}

void SettingsPanelWindow::ShowReset() {
    if (strip) strip->ShowResetPanelWindow();
}
