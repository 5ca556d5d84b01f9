// Shows or hides one object from a button in the scene; SetActiveObject also plays the hint
// dialog's opening animation on it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class TrueGameObject : public engine::Component {
public:
    engine::GameObject* game = nullptr;

    void SetActiveObject(bool active);
    void ActiveObject(bool active);
};
