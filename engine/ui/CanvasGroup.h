// Fades a whole branch: its alpha multiplies the colour alpha of every graphic on its object and
// below. Animations of "alpha" on an object with a CanvasGroup animate this value.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    std::string TypeName() const override { return "CanvasGroup"; }

    float alpha = 1;
    // False: nothing on this branch takes taps.
    bool blocksRaycasts = true;
};

}  // namespace engine
