/*
 * Labels the purchase success dialog in the current language; its clip and its hiding are separate
 * calls.
 */
#include "Scripts/WindowPanel/PurchaseYesPanelWindow.h"

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PurchaseYesPanelWindow::Start() {
    size_t L = size_t(Translation::languageindex);
    if (L >= 7) return;
    if (topText) topText->text = Translation::m_success[L];
    // Upper-casing works on UTF-16, hence the conversion first: "ok" is shown as "OK".
    if (okText) okText->SetText16(engine::ToUpper(engine::Utf8ToUtf16(Translation::m_ok[L])));
    if (messageText) messageText->text = Translation::thankforbuy[L];
}

void PurchaseYesPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(PurchaseYesPanel, "PurchaseYesPanel_close");
}

void PurchaseYesPanelWindow::Close() {
    if (PurchaseYesPanel) PurchaseYesPanel->SetActive(false);
}
