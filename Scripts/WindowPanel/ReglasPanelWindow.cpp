/*
 * Fills the rules dialog's texts from the Translation tables at the current language index, and
 * closes it in two separate calls: one plays the closing animation, the other deactivates the
 * panel.
 */
#include "Scripts/WindowPanel/ReglasPanelWindow.h"

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void ReglasPanelWindow::Start() {
    size_t L = size_t(Translation::languageindex);
    // The cast makes a negative index huge, so this one test rejects both ends.
    if (L >= 7) return;
    if (okTet) okTet->SetText16(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[L])));
    if (PanelText) PanelText->text = Translation::m_rules[L];
    if (ReglationText) ReglationText->text = Translation::m_helpText[L];
    if (keysText) keysText->text = Translation::m_keysHelp[L];
}

void ReglasPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(ReglasPanel, "ReglasPanel_close");
}

void ReglasPanelWindow::Close() {
    if (ReglasPanel) ReglasPanel->SetActive(false);
}
