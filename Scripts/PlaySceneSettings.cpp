/*
 * Labels the settings strip in the current language at start and decides from the save whether the
 * reset button appears. The other two methods open the reset dialog and the developer's page.
 */
#include "Scripts/PlaySceneSettings.h"

#include "Scripts/GameSettings.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PlaySceneSettings::Start() {
    int L = Translation::languageindex;
    // Without a valid language, 0 to 6, the labels stay as built and the reset check below is
    // skipped too.
    if (L < 0 || L >= 7) return;
    if (resetText) resetText->text = Translation::m_reset[size_t(L)];
    if (ourGameText) ourGameText->text = Translation::ourgame[size_t(L)];
    saves.LoadSave();
    // Only ever shown here; hiding it again is the reset dialog's business.
    if (ResetButton && saves.progress_ended_levels[size_t(L)] == indexLevel)
        ResetButton->SetActive(true);
}

void PlaySceneSettings::ShowResetPanelWindow() {
    if (!ResetProgressPanel) return;
    ResetProgressPanel->SetActive(true);
    PlayPanelAnimation(ResetProgressPanel, "ResetProgressPanel_start");
}

void PlaySceneSettings::OpenUrlAllOurGame() {
    engine::Application::OpenURL(GameSettings::Get().developerPageLink);
}
