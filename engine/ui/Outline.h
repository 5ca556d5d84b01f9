// An outline around the graphic on the same object (a tile's marked border, a label's edge): the
// renderer draws the graphic in effectColor shifted by effectDistance in four directions, below it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Outline : public Component {
public:
    std::string TypeName() const override { return "Outline"; }

    Color effectColor = Color(0, 0, 0, 0.5f);
    Vector2 effectDistance{2, 2};  // pixels
};

}  // namespace engine
