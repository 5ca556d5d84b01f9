// Ends the zoom view of the stage photo: the closing animation's end event calls HideObject, which
// hides the zoom view and gives the stage photo its colour back.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class AnimationInGame : public engine::Component {
public:
    std::string TypeName() const override { return "AnimationInGame"; }

    // The stage photo's picture, made transparent while it is zoomed.
    engine::Image* FotoSprite = nullptr;

    void HideObject();
    void Posit() {}
};
