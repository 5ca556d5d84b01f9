// Turns SDL's keyboard, mouse and touch events into Input. The window's event pump and the script
// driver's raw input commands both go through it, so a script clicks, drags, turns the wheel and
// presses keys exactly as a player at the window does.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Input.h"

namespace engine {

class SdlInput {
public:
    // Takes one event into Input; false when it is not input (quit, resize, ...). Mouse positions
    // are canvas pixels (SDL maps the mouse onto the logical canvas), a finger's 0..1 is relative
    // to the canvas, and `wheelAt` is where the pointer stands when the wheel turns. Touches come
    // as finger events: the mouse copies SDL makes of them are dropped.
    static bool Feed(const SDL_Event& e, Vector2 wheelAt);

    // The key SDL calls `name` ("Down", "Return", "A", "Backspace"; any case), or "back" for the
    // phone's back key; nullopt for a name SDL does not know. A "Shift+" in front ("Shift+Tab")
    // names the key pressed with Shift held, told through `shift` when given.
    static std::optional<SDL_Keycode> KeyFromName(const std::string& name, bool* shift = nullptr);
    // The game's key for an SDL key; Unknown for keys the game does not read.
    static KeyCode MapKey(SDL_Keycode key);
};

}  // namespace engine
