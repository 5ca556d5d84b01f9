/*
 * Fills and shows the hint dialog. Start takes the prices for the current level, copies the option
 * texts of every language into the member tables, opens the panel and then writes the labels in
 * the current language. Level and language must therefore be set in Translation before Start runs.
 * Closing has two separate steps: CloseWithAnim only plays the clip, and Close hides the object.
 */
#include "Scripts/WindowPanel/HintPanelWindow.h"

#include <algorithm>

#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

// One language's options in the order square, word, shuffle; the label arrays use the same order,
// so index i means the same option everywhere.
struct OptionTexts {
    std::array<const char*, 3> big;
    std::array<const char*, 3> small;
};

// English, French, Russian, Spanish, Portuguese, German, Italian.
const std::array<OptionTexts, 7> kOptions = {{
    {{"REVEAL", "REVEAL", "SHUFFLE"}, {"one square", "one word", "all squares"}},
    {{"DÉVOILER", "DÉVOILER", "MÉLANGER"}, {"une tuile", "un mot", "toutes les tuiles"}},
    {{"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"}, {"одну клетку", "одно слово", "все клетки"}},
    {{"REVELAR", "REVELAR", "MEZCLAR"}, {"un cuadrado", "una palabra", "todo cuadrado"}},
    {{"MOSTRAR", "MOSTRAR", "MISTURAR"}, {"um quadrado", "uma palavra", "tudo quadrado"}},
    {{"ZEIGEN", "ZEIGEN", "MISCHEN"}, {"ein Quadrat", "ein Wort", "alle Quadrate"}},
    {{"RIVELARE", "RIVELARE", "MESCOLARE"}, {"un quadrato", "una parola", "tutti i quadrati"}},
}};

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void HintPanelWindow::Start() {
    // The price tables hold one entry, so level index 7 is clamped to entry 0 and the prices are
    // 60 and 180.
    const int square = Translation::ByLevel(Translation::smallcoi, Translation::LevelIndex);
    const int word = Translation::ByLevel(Translation::bigcoi, Translation::LevelIndex);
    for (size_t l = 0; l < kOptions.size(); ++l) {
        m_hbBigText[l] = {kOptions[l].big.begin(), kOptions[l].big.end()};
        m_hbSmallText[l] = {kOptions[l].small.begin(), kOptions[l].small.end()};
    }
    OpenPanel(HintPanel);

    // Clamped while still signed: -1, the value during a language change, becomes 0 and shows
    // English.
    const size_t L = size_t(std::clamp(Translation::languageindex, 0, 6));
    SetText(PanelText, Translation::m_help[L]);
    for (size_t i = 0; i < 3; ++i) {
        SetText(BigText[i], m_hbBigText[L][i]);
        SetText(SmallText[i], m_hbSmallText[L][i]);
    }
    SetText(CoinsText[0], std::to_string(square));
    SetText(CoinsText[1], std::to_string(word));
    SetText(CoinsText[2], Translation::m_free[L]);
}

void HintPanelWindow::CloseWithAnim() {
    PlayPanelAnimation(HintPanel, "HintPanel_close");
}

void HintPanelWindow::Close() {
    if (HintPanel) HintPanel->SetActive(false);
}
