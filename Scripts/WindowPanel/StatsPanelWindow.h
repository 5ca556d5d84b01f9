// The statistics dialog, opened from the level list's settings strip and from the settings
// screen: words found and levels completed in each language, hints bought by kind, coins earned
// and spent. The figures are read afresh at each opening; the scene wires the buttons.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StatsKeeper;

class StatsPanelWindow : public engine::Component {
public:
    engine::GameObject* StatsPanel = nullptr;
    engine::Text* panelText = nullptr;
    // The heads of the table: words, levels.
    engine::Text* wordsHead = nullptr;
    engine::Text* levelsHead = nullptr;
    // One row a language: its name, its words found, its levels completed; then the totals.
    std::array<engine::Text*, 8> languageText{};
    std::array<engine::Text*, 8> wordsText{};
    std::array<engine::Text*, 8> levelsText{};
    // Letter hints, word hints, shuffles, coins earned, coins spent: the name and the figure.
    std::array<engine::Text*, 5> countName{};
    std::array<engine::Text*, 5> countText{};
    // Brings the statistics up to date before they are shown; may be null.
    StatsKeeper* keeper = nullptr;

    void Start() override;
    // Opens the dialog with the figures as they are now.
    void Show();
    void CloseWithAnim();
    void Close();

    // Fills the figure labels from the player's file.
    void Refresh();
};
