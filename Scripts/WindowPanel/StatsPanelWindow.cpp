/*
 * Fills the statistics table and opens and closes its panel. Start writes the captions and then
 * calls Refresh, which writes the figures from a single PlayerStats load, so rows and totals come
 * from the same reading. In the three table columns, rows 0 to 6 are the languages by index and
 * row 7 is the total.
 */
#include "Scripts/WindowPanel/StatsPanelWindow.h"

#include <string>

#include "Scripts/ExtraTexts.h"
#include "Scripts/PlayerStats.h"
#include "Scripts/StatsKeeper.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

void Put(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void StatsPanelWindow::Start() {
    Put(panelText, ExtraTexts::In(ExtraTexts::m_stats));
    Put(wordsHead, ExtraTexts::In(ExtraTexts::m_wordsFound));
    Put(levelsHead, ExtraTexts::In(ExtraTexts::m_levelsDone));
    for (size_t L = 0; L < 7; ++L) Put(languageText[L], Translation::language[L]);
    Put(languageText[7], ExtraTexts::In(ExtraTexts::m_all));
    // Keep this order the same as counts in Refresh: the two lists fill paired labels by index, so
    // entry 2 is the shuffles' name here and their number there.
    const ExtraTexts::Texts* names[5] = {&ExtraTexts::m_letterHints, &ExtraTexts::m_wordHints,
                                         &ExtraTexts::m_shuffles, &ExtraTexts::m_coinsEarned,
                                         &ExtraTexts::m_coinsSpent};
    for (size_t i = 0; i < 5; ++i) Put(countName[i], ExtraTexts::In(*names[i]));
    Refresh();
}

void StatsPanelWindow::Refresh() {
    const PlayerStats stats = PlayerStats::Load();
    for (size_t L = 0; L < 7; ++L) {
        Put(wordsText[L], std::to_string(stats.languages[L].wordsFound));
        Put(levelsText[L], std::to_string(stats.languages[L].levelsCompleted));
    }
    Put(wordsText[7], std::to_string(stats.WordsFound()));
    Put(levelsText[7], std::to_string(stats.LevelsCompleted()));
    const int64_t counts[5] = {stats.LetterHints(), stats.WordHints(), stats.Shuffles(),
                               stats.coinsEarned, stats.coinsSpent};
    for (size_t i = 0; i < 5; ++i) Put(countText[i], std::to_string(counts[i]));
}

void StatsPanelWindow::Show() {
    // Has to come before Refresh, which loads the figures; the other way round, the dialog would
    // show them as they stood before the keeper's update.
    if (keeper) keeper->Look();
    Refresh();
    if (!StatsPanel) return;
    StatsPanel->SetActive(true);
    PlayPanelAnimation(StatsPanel, "StatsPanel_start");
}

void StatsPanelWindow::CloseWithAnim() {
    // The panel stays active here; Close is what hides it.
    if (StatsPanel) PlayPanelAnimation(StatsPanel, "StatsPanel_close");
}

void StatsPanelWindow::Close() {
    if (StatsPanel) StatsPanel->SetActive(false);
}
