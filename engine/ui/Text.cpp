#include "engine/ui/Text.h"

namespace engine {

// A label inside a button must not swallow the button's taps.
Text::Text() {
    raycastTarget = false;
}

}  // namespace engine
