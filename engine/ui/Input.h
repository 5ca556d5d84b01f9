// Keys and the pointer, as the game reads them: GetKeyDown(KeyCode::Escape) is true in the one
// frame in which the back key (Escape; the phone's back key later) went down. The window, the
// script driver and tests feed events in; the UI step (EventSystem) turns pointer events into taps.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, F11, F12, Space, Return };

struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel };
    Type type;
    Vector2 position;  // canvas pixels, y down
    float wheel = 0;   // notches; positive (the wheel turned away from you) scrolls back up
};

class Input {
public:
    // Went down this frame / is held.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // The back key: Escape on the desktop.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    static Vector2 PointerPosition();

    // Feeding side: events queued now take effect in the next frame's input step.
    static void PressKey(KeyCode key);  // down for one frame, then up
    static void KeyDownEvent(KeyCode key);
    static void KeyUpEvent(KeyCode key);
    static void QueuePointer(PointerEvent e);

    // Frame-loop side: moves queued keys into "this frame", hands out the queued pointer events.
    static void BeginFrame();
    static std::vector<PointerEvent> TakePointerEvents();
    static void Reset();
};

}  // namespace engine
