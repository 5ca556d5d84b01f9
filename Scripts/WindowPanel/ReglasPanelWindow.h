// The rules dialog, opened by the play controller whenever the first level is set up.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ReglasPanelWindow : public engine::Component {
public:
    engine::GameObject* ReglasPanel = nullptr;
    engine::Text* okTet = nullptr;
    engine::Text* PanelText = nullptr;
    engine::Text* ReglationText = nullptr;
    // The keys of keyboard play, in small print under the rules.
    engine::Text* keysText = nullptr;

    void Start() override;
    void CloseWithAnim();
    void Close();
};
