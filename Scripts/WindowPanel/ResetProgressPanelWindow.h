// The reset dialog of the level list's settings strip: erases the current language's progress.
// Opened by PlaySceneSettings::ShowResetPanelWindow.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ResetProgressPanelWindow : public engine::Component {
public:
    SaveValue saves;
    engine::GameObject* ResetProgressPanel = nullptr;
    engine::GameObject* ResetButton = nullptr;
    engine::Text* topText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* messageText = nullptr;

    void Start() override;
    // The current language starts over as in a new record; the coins, the flags and the other
    // languages stay as they are.
    void ClearAllProgress();
    void CloseWithAnim();
    void Close();
};
