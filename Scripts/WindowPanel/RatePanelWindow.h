// The rate dialog, opened by the play controller at the end of a level until the player has
// opened the store page from it once.
#pragma once

#include <string>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RatePanelWindow : public engine::Component {
public:
    SaveValue saves;
    engine::GameObject* RatePanel = nullptr;
    engine::Text* panelText = nullptr;
    engine::Text* rateText = nullptr;
    engine::Text* laterText = nullptr;
    engine::Text* fullText = nullptr;
    // The app's identifier in the store, appended to the store-page link.
    std::string gpURL;

    void Start() override;
    // Opens the store page and remembers that the player rated, whether or not it opened.
    void OpenUrl();
    void CloseWithAnim();
    void Close();
};
