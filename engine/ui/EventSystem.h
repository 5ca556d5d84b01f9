// Turns pointer events into taps, drags and wheel scrolls, and answers "what is under this point".
// The top-most graphic under the pointer that takes taps wins (drawing order: later in hierarchy
// order is on top, roots by Canvas::sortingOrder); its nearest Button above it gets the tap unless
// that button is not interactable, in which case the tap passes through to what lies below.
// A press and a release on the same button is a click, and so is a press and a release on the
// spot where a button was when it went down (it moved, as a reshuffled tile does). Drags and the
// wheel scroll the scroll view of the top-most graphic under the pointer, whether or not a button
// on it can be tapped.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Input.h"

namespace engine {

class Button;
class Graphic;
struct DrawItem;
class SceneManager;
class ScrollView;
class Slider;

class EventSystem {
public:
    // The top-most raycast target under `point` (canvas pixels, y down), or null.
    static Graphic* RaycastGraphic(SceneManager& scenes, Vector2 point);
    // The button a tap at `point` would reach, or null.
    static Button* ButtonAt(SceneManager& scenes, Vector2 point);
    // The same over a draw list collected this frame, for many questions in a row (the keyboard
    // focus asks one for each button).
    static Graphic* RaycastGraphic(const std::vector<DrawItem>& items, Vector2 point);
    static Button* ButtonAt(const std::vector<DrawItem>& items, Vector2 point);

    // The UI step of a frame: layouts, slider fills, then the queued pointer events.
    static void Process(SceneManager& scenes, const std::vector<PointerEvent>& events);
    // The button the pointer clicked since the last call, or null (the keyboard focus takes it, to
    // come back to it when the dialog it opened closes). Compare it, do not keep it.
    static Button* TakeClicked();
    // Forgets a press in progress (scene loads).
    static void Reset();
};

}  // namespace engine
