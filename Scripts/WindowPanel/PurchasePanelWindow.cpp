/*
 * Labels the coin-pack dialog. Start builds the names for every language, then writes the title
 * and pack names of the current one; CloseWithAnim plays the closing clip and Close hides the
 * panel.
 */
#include "Scripts/WindowPanel/PurchasePanelWindow.h"

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PurchasePanelWindow::Start() {
    m_pbBigText[0] = {"SOME COINS", "MORE COINS", "MANY COINS", "FORTUNE"};
    m_pbBigText[1] = {"BRONZE", "ARGENT", "OR", "FORTUNE"};
    m_pbBigText[2] = {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "СО ВКУСОМ"};
    m_pbBigText[3] = {"UNAS MONEDAS", "MÁS MONEDAS", "MUCHAS MONEDAS", "FORTUNA"};
    m_pbBigText[4] = {"BRONZE", "PRATA", "OURO", "SORTE"};
    m_pbBigText[5] = {"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"};
    m_pbBigText[6] = {"BRONZO", "ARGENTO", "ORO", "FORTUNA"};
    size_t L = size_t(Translation::languageindex);
    if (L >= 7) return;
    if (panelText) panelText->text = Translation::m_getCoins[L];
    for (size_t i = 0; i < BigText.size(); ++i) {
        // Entry i names pack i + 1, and the index is not checked against the row, so each
        // language's row needs at least four names.
        if (BigText[i]) BigText[i]->text = m_pbBigText[L][i];
    }
}

void PurchasePanelWindow::CloseWithAnim() {
    PlayPanelAnimation(PurchasePanel, "PurchasePanel_close");
}

void PurchasePanelWindow::Close() {
    if (PurchasePanel) PurchasePanel->SetActive(false);
}
