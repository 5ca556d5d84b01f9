// Playing without a mouse: the arrow keys and Tab (Shift+Tab backwards) move a focus over the
// buttons a tap could reach now (those of the top-most dialog, when one is open), and Enter or
// Space clicks the focused one.
// The focus shows only after a navigation key and hides again when the pointer is used. When a
// dialog that a button opened (by key or by tap) closes, the focus goes back to that button.
// The frame loop calls Process after the pointer events; the renderer draws a ring around
// FocusRect().
#pragma once

#include <optional>

#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class SceneManager;

class KeyboardFocus {
public:
    // Reads this frame's keys: Tab (next in reading order; with Shift held, the one before),
    // Up/Down/Left/Right (the nearest button that way), Return/Space (click). `pointerUsed`: a
    // pointer event came this frame.
    static void Process(SceneManager& scenes, bool pointerUsed);
    // The focused button while the focus shows and the button can still be reached.
    static Button* Focused(SceneManager& scenes);
    // Where the ring goes, when it shows.
    static std::optional<ScreenRect> FocusRect();
    static void Reset();
};

}  // namespace engine
