#include "engine/ui/Text.h"

namespace engine {

// A label inside a button must not swallow the button's taps.
Text::Text() {
    raycastTarget = false;
}

Vector2 Text::AreaSize() const {
    Vector2 size = Rect()->Size();
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

}  // namespace engine
