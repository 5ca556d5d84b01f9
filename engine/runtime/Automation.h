// The automation driver: what scripts, scene tests and benchmarks do to the game, as a player
// would. Input is planned as frames (FramePlan) and reaches the game through the real paths: taps
// through the hit test, raw input as the window's own SDL events. Lookups read the scene tree.
// GameRunner owns one.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/runtime/FramePlan.h"

namespace engine {

class Button;
class GameObject;
class GameRunner;
class RectTransform;

class Automation {
public:
    explicit Automation(GameRunner& runner) : runner_(runner) {}

    // Fixed-step frames for `seconds` of game time (1/60 s each), doing nothing else.
    FramePlan Wait(double seconds) const;
    FramePlan Frames(int n) const;
    // Press and release at the centre of the selected active, interactable button, then one
    // frame. A button scrolled out of its scroll view is first scrolled into the middle of it, as
    // a player would: that happens now, so plan a tap right before playing it. nullopt with
    // `error` set, and nothing pressed, when nothing matches or when a tap there would reach
    // something else: `error` then names what lies on top (a dialog's dim layer, another button)
    // as a path selector. Click taps whatever is on top.
    std::optional<FramePlan> Tap(const std::string& selector, std::string* error = nullptr);
    // Press and release at a canvas point (y down), then one frame.
    FramePlan TapAt(float x, float y) const;
    // A drag from `from` to `to` in `steps` frames (scroll views).
    FramePlan Drag(float fromX, float fromY, float toX, float toY, int steps = 6) const;

    // Raw input in canvas pixels, as the window's events; nothing is looked up or scrolled.
    // A left click (or a finger's touch) at a point, then one frame.
    FramePlan Click(float x, float y, bool finger = false) const;
    // Press at the first point, move to the second over `seconds` of game time (one move a
    // frame), release there; then one frame.
    FramePlan DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                       bool finger = false) const;
    // The wheel at a point: `steps` > 0 turns it towards the player (SDL's negative y); then
    // one frame.
    FramePlan Wheel(int steps, float x, float y) const;
    // The key SDL names `name` ("Down", "Return", "A", "Shift+Tab"; "back" for the back key) goes
    // down, with the text it types on a plain layout, for one frame. nullopt for a name SDL does
    // not know.
    std::optional<FramePlan> Key(const std::string& name) const;

    // The text of the first active label matching the selector (the object's own label, else the
    // first in its hierarchy); nullopt when none.
    std::optional<std::string> TextOf(const std::string& selector);
    // The selected object (active or not), null when none.
    GameObject* Find(const std::string& selector);
    // Draws the current frame (offscreen when there is no window) and writes a 720x1280 PNG.
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    // The scene tree with labels, buttons, sliders and images, as JSON.
    bool Dump(const std::string& path);
    std::string DumpJson();

private:
    void ScrollIntoView(RectTransform* rt);
    // Why a tap at `point` would not reach `button` (what lies on top), or "" when it would.
    std::string CoveredAt(Button& button, Vector2 point);

    GameRunner& runner_;
};

}  // namespace engine
