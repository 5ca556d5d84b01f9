// A graphic made of a few parts drawn inside its own rectangle (rounded shapes with or without a
// shadow, a picture, a one-line glyph), for an element repeated by the thousand such as a long
// list's rows: one component where an object, a rectangle and a graphic a part would cost some
// eight hundred bytes each. The parts are worked out when drawn, from whatever compact state the
// subclass keeps, so a row holds no part of its own. The renderer draws the parts; taps and the
// keyboard focus take the whole rectangle, as they would an Image.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sketch : public Graphic {
public:
    struct Part {
        enum class Kind : uint8_t {
            Shape,    // a rounded rectangle in `color`
            Picture,  // `picture` rounded at `radius`; the shape in `color` while it has none
            Glyph,    // `text` in one line at `fontSize`, centred in `rect`, in `color`
        };
        Kind kind = Kind::Shape;
        // Under it, the soft drop shadow a Shadow gives an Image.
        bool shadow = false;
        // Takes the tint of the button that shows this graphic (pressed, not interactable).
        bool tinted = false;
        bool bold = false;
        int fontSize = 0;
        float radius = 0;
        // In the graphic's own rectangle at its own size: from its top-left corner, y down.
        ScreenRect rect;
        Color color = Color::White();
        // Picture: a pointer to what the subclass holds, valid while the parts are drawn.
        const SpritePtr* picture = nullptr;
        std::string_view text;
    };

    std::string TypeName() const override { return "Sketch"; }

    // Appends what it shows now, bottom first.
    virtual void Parts(std::vector<Part>& out) const = 0;
};

}  // namespace engine
