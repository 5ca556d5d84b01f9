// The ▶ badge of a level button in the list: shown while the button can be tapped, so the level
// open for play stands out from the completed ones, whatever marks the list sets.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

class PlayBadge : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::GameObject* badge = nullptr;

    void Update() override;
};
