/*
 * Labels the reset dialog in the current language and, on confirmation, erases that language's
 * progress by loading the save record, resetting its entries at the language index and storing it
 * again. Playing the closing animation and deactivating the panel are separate calls.
 */
#include "Scripts/WindowPanel/ResetProgressPanelWindow.h"

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ResetProgressPanelWindow::Start() {
    size_t L = size_t(Translation::languageindex);
    if (L >= 7) return;
    if (topText) topText->text = Translation::m_reset[L];
    if (okText) okText->SetText16(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[L])));
    if (messageText) messageText->text = Translation::m_eraseWarning[L];
}

void ResetProgressPanelWindow::ClearAllProgress() {
    int L = Translation::languageindex;
    if (L < 0 || L >= 7) return;
    size_t l = size_t(L);
    // Loaded first because ValueSave stores the whole record: a stale copy would overwrite the
    // other languages' progress too.
    saves.LoadSave();
    saves.progress_ended_levels[l] = 0;
    saves.indexSolvedWords[l].Clear();
    saves.bighint[l].Clear();
    saves.smallhint[l].Clear();
    saves.dopsmall[l].Clear();
    saves.etap[l] = 0;
    SaveValue::FillDopsmall(saves.dopsmall[l]);
    saves.ValueSave();
    if (ResetButton) ResetButton->SetActive(false);
}

void ResetProgressPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(ResetProgressPanel, "ResetProgressPanel_close");
}

void ResetProgressPanelWindow::Close() {
    if (ResetProgressPanel) ResetProgressPanel->SetActive(false);
}
