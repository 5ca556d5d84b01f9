/*
 * Runs the rating dialog: Start labels it, OpenUrl opens the store page and records that in the
 * save, and closing is a clip call plus a hiding call.
 */
#include "Scripts/WindowPanel/RatePanelWindow.h"

#include "Scripts/GameSettings.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void RatePanelWindow::Start() {
    size_t L = size_t(Translation::languageindex);
    if (L >= 7) return;
    if (panelText) panelText->text = Translation::m_rate[L];
    if (rateText) rateText->text = Translation::m_rate[L];
    if (laterText) laterText->text = Translation::m_close[L];
    if (fullText) fullText->text = Translation::m_rateInvitationStart[L];
}

void RatePanelWindow::OpenUrl() {
    engine::Application::OpenURL(GameSettings::Get().storePageLink + gpURL);
    // Loaded before the flag is set, so the save starts from the stored record and changes only
    // rate.
    saves.LoadSave();
    saves.rate = true;
    saves.ValueSave();
}

void RatePanelWindow::CloseWithAnim() {
    PlayPanelAnimation(RatePanel, "RatePanel_close");
}

void RatePanelWindow::Close() {
    if (RatePanel) RatePanel->SetActive(false);
}
