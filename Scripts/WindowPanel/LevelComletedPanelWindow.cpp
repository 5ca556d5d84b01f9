/*
 * Runs the level-completed dialog: Start picks a praise at random and labels the button,
 * CloseWithAnim plays the closing clip, and Close does the real leaving. Close hides the dialog,
 * puts the level canvas back at the origin and then has the finished level cleared, through the
 * controller when one is linked.
 */
#include "Scripts/WindowPanel/LevelComletedPanelWindow.h"

#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

void LevelComletedPanelWindow::Start() {
    m_bravoText[0] = {"Excellent!", "Perfect!", "Well done!", "Good job!"};
    m_bravoText[1] = {"Excellent!", "Parfait!", "Félicitation!", "Bravo!"};
    m_bravoText[2] = {"Отлично!", "Замечательно!", "Успех!", "Браво!"};
    m_bravoText[3] = {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"};
    m_bravoText[4] = {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"};
    m_bravoText[5] = {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"};
    m_bravoText[6] = {"Eccellente!", "Perfetto!", "Congratulazione!", "Brava!"};

    int L = Translation::languageindex;
    // Only the labels depend on a valid language; with -1 they keep their present text, while the
    // praise table above is already filled.
    if (L < 0 || L >= 7) return;
    const std::vector<std::string>& praise = m_bravoText[size_t(L)];
    // The bound comes from the chosen list because lengths differ: four praises for indices 0 to
    // 2, five for 3 to 6.
    int pick = engine::Random::Range(0, int(praise.size()));
    if (bravoText) bravoText->text = praise[size_t(pick)];
    if (nextText) nextText->text = Translation::m_nxt[size_t(L)];
}

void LevelComletedPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(LevelComletedPanel, "ReglasPanel_close");
}

void LevelComletedPanelWindow::Close() {
    if (LevelComletedPanel) LevelComletedPanel->SetActive(false);
    if (LevelPanelCanvas) LevelPanelCanvas->SetPosition({0, 0, 0});
    // The board and rows are emptied and the level is no longer set up: if this same level is
    // opened again (after a reset of the progress), the controller sets it up afresh.
    if (mainLogic) {
        // With a controller linked, clearing is left wholly to it; the direct clears below run
        // only without one.
        mainLogic->LeaveLevel();
        return;
    }
    if (createText) createText->CreateTextClear();
    if (answer) answer->AnswerTextClearProgress();
}
