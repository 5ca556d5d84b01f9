// The settings strip of the level list: the reset button (offered once the player has completed
// exactly indexLevel levels) and the link to the developer's other games.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PlaySceneSettings : public engine::Component {
public:
    SaveValue saves;
    engine::GameObject* ResetProgressPanel = nullptr;
    engine::GameObject* ResetButton = nullptr;
    engine::Text* resetText = nullptr;
    engine::Text* ourGameText = nullptr;
    int indexLevel = 0;

    void Start() override;
    void ShowResetPanelWindow();
    void OpenUrlAllOurGame();
};
