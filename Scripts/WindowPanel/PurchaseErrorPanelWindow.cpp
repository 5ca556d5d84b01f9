/*
 * Fills the purchase error dialog's fixed labels in the current language, starts its closing clip
 * and hides its panel. ShowReason sets the extra line apart from Start, so each failure can bring
 * its own.
 */
#include "Scripts/WindowPanel/PurchaseErrorPanelWindow.h"

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PurchaseErrorPanelWindow::Start() {
    size_t L = size_t(Translation::languageindex);
    // A negative index turns into a huge size_t, so this one test stops both ends before the
    // tables are read.
    if (L >= 7) return;
    if (panelText) panelText->text = Translation::m_error[L];
    if (okText) okText->SetText16(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[L])));
    if (messageText) messageText->text = Translation::errorforbuy[L];
}

void PurchaseErrorPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(PurchaseErrorPanel, "PurchaseErrorPanel_close");
}

void PurchaseErrorPanelWindow::Close() {
    if (PurchaseErrorPanel) PurchaseErrorPanel->SetActive(false);
}

void PurchaseErrorPanelWindow::ShowReason(const std::string& why) {
    if (!reasonText) return;
    reasonText->text = why;
    // Switches the label's parent object, so an empty reason hides everything under that parent;
    // reasonText must therefore have one.
    reasonText->Owner()->Parent()->SetActive(!why.empty());
}
