#include "Scripts/WindowPanel/DailyPanelWindow.h"

#include "Scripts/LevelBuild.h"
#include "Scripts/MainLogic.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"

void DailyPanelWindow::CloseWithAnim() {
    if (!PlayPanelAnimation(DailyPanel, "DailyPanel_close")) Close();
}

void DailyPanelWindow::Close() {
    if (DailyPanel) DailyPanel->SetActive(false);
    // The day's board is done with once its dialog is closed.
    if (mainLogic && mainLogic->PlayingDaily() && levelBuild) levelBuild->ReturnToList();
}
