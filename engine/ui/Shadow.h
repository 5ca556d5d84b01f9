// A soft drop shadow under the Image on the same object: the same rounded shape, shifted by
// effectDistance (pixels, y down) and drawn in effectColor below it. Tiles and cards use it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
public:
    std::string TypeName() const override { return "Shadow"; }

    // The soft shadow of tiles and cards, which a Sketch's parts take too.
    static constexpr Color kSoftColor{0.2f, 0.12f, 0.35f, 0.18f};
    static constexpr Vector2 kSoftDistance{0, 5};

    Color effectColor = kSoftColor;
    Vector2 effectDistance = kSoftDistance;
};

}  // namespace engine
