// What Image and Text have in common: a colour (tint with alpha) and whether the graphic takes
// taps. The renderer draws graphics; the event system hit-tests them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    void Awake() override;  // makes sure the object has a RectTransform

    Color color = Color::White();
    // Whether a tap on it is caught here (and goes to the button on it or above it).
    bool raycastTarget = true;

    RectTransform* Rect() const;
    // color.a times the alpha of every CanvasGroup above it.
    float EffectiveAlpha() const;
};

}  // namespace engine
