// Keys and the pointer, as the game reads them: GetKeyDown(KeyCode::Escape) is true in the one
// frame in which the back key (Escape; the phone's back key later) went down. The window, the
// script driver and tests feed events in; the UI step (EventSystem) turns pointer events into taps.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The keys the game can read. Keys a keyboard has beyond these reach nobody.
enum class KeyCode {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    Insert,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Shift,  // either shift key, read held (GetKey) with another key
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
};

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
    // Takes this frame's key presses and typed text from everyone who reads them later in the
    // frame (an advert covering the game); returns whether the back key was among them.
    static bool TakeKeys();
    static Vector2 PointerPosition();
    // What was typed this frame (UTF-8, as the keyboard layout makes it), "" when nothing.
    static const std::string& TypedText();

    // Feeding side: events queued now take effect in the next frame's input step, in the order
    // they came (a key let go and pressed again before a frame went down again).
    static void PressKey(KeyCode key);  // down for one frame, then up
    static void KeyDownEvent(KeyCode key);
    static void KeyUpEvent(KeyCode key);
    static void TextEvent(const std::string& utf8);
    static void QueuePointer(PointerEvent e);

    // Frame-loop side: moves queued keys into "this frame", hands out the queued pointer events.
    static void BeginFrame();
    static std::vector<PointerEvent> TakePointerEvents();
    static void Reset();
};

}  // namespace engine
