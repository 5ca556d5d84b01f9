// A picture or a plain shape: a sprite tinted by colour, or, with no sprite, a filled rectangle
// with rounded corners. Tiles, buttons, panels and the stage photo are Images.
#pragma once

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::string TypeName() const override { return "Image"; }

    // Null draws the shape in `color`. A sprite that failed to decode is null too: it draws as an
    // empty image, never a crash.
    SpritePtr sprite;
    // Corner radius in pixels for both the shape and a sprite (the stage photo is rounded).
    float cornerRadius = 0;
    // Keeps the sprite's aspect ratio inside the rectangle (centred) instead of stretching.
    bool preserveAspect = false;
    // Filled: only fillAmount (0..1) of the rectangle is drawn, from the left or the bottom.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
};

}  // namespace engine
