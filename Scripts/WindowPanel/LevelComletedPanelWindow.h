// The level-completed dialog, opened by the play controller after the level's last word. Its
// Close clears the board and the rows and hands the player back to the level list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AnswerTextPrefPanel;
class CreateButtonWithText;
class MainLogic;

class LevelComletedPanelWindow : public engine::Component {
public:
    CreateButtonWithText* createText = nullptr;
    AnswerTextPrefPanel* answer = nullptr;
    MainLogic* mainLogic = nullptr;
    engine::GameObject* LevelPanelCanvas = nullptr;
    engine::GameObject* LevelComletedPanel = nullptr;
    engine::Text* bravoText = nullptr;
    engine::Text* nextText = nullptr;
    // Praise by language index; filled when the dialog starts.
    std::array<std::vector<std::string>, 7> m_bravoText;

    // Draws the praise once: every opening in this visit shows the same one.
    void Start() override;
    // Plays the rules dialog's closing clip (the dialogs share that look).
    void CloseWithAnim();
    void Close();
};
