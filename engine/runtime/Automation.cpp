/*
 * Turns script requests into FramePlans: a frame count plus callbacks that inject input as the
 * frames are played, so most calls here only plan and nothing is pressed until the plan runs.
 * TapAt and Drag queue pointer events straight into Input, while Click, DragOver, Wheel and Key
 * build SDL events and pass them through SdlInput. Tap is the exception that also acts at once,
 * since it settles the layout, may scroll, and tests what lies at the point before handing over to
 * TapAt. Code that reads positions, draws or dumps applies the layout groups first, so that it
 * works on settled rectangles. The callbacks capture by value because they outlive the call that
 * made them.
 */
#include "engine/runtime/Automation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/Selector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// `type` must be the down or the up event, as `state` is derived from it and the two have to
// agree. SDL mouse coordinates are whole pixels, hence the rounding: 10.6 becomes 11.
SDL_Event MouseButton(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(x));
    e.button.y = int(std::lround(y));
    return e;
}

// `pressed` marks the left button as held during the move, which makes it a drag rather than a
// hover.
SDL_Event MouseMotion(float x, float y, bool pressed) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    return e;
}

// SDL gives touch positions as fractions of the window, so canvas pixels are divided by the canvas
// size: half the canvas width becomes 0.5. Every event carries the same touch and finger ids, so
// down, motion and up belong to one finger.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.x = x / RectTransform::kCanvasWidth;
    e.tfinger.y = y / RectTransform::kCanvasHeight;
    e.tfinger.pressure = 1;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    // Both codes are filled in, so that a reader of either the key or its scancode sees the same
    // key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    e.key.keysym.mod = mod;
    return e;
}

// For events that need no separate pointer position; Wheel passes its point itself.
void Feed(const SDL_Event& e) {
    SdlInput::Feed(e, {});
}

}  // namespace

FramePlan Automation::Wait(double seconds) const {
    // Rounded to the nearest frame: at a step of 1/60 s, 0.5 s gives 30 frames. A negative time
    // ends as zero frames through Frames.
    return Frames(int(std::llround(seconds / Time::Step())));
}

FramePlan Automation::Frames(int n) const {
    return {std::max(0, n), nullptr, nullptr};
}

std::optional<FramePlan> Automation::Tap(const std::string& selector, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<FramePlan> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto sel = Selector::Parse(selector);
    if (!sel) return fail("not a selector: " + selector);
    SceneManager& scenes = runner_.Scenes();
    // Must come before the rectangles are read below, or the tap could aim at where a button was
    // before its layout moved it.
    LayoutGroup::ApplyAll(scenes);
    int seen = 0;
    for (GameObject* o : sel->Matches(scenes, true)) {
        // The object's own button wins even when it is disabled; a child's is looked up only when
        // there is none.
        Button* b = o->GetComponent<Button>();
        if (!b) b = o->GetComponentInChildren<Button>();
        if (!b || !b->interactable || !b->IsActiveAndEnabled()) continue;
        auto* rt = b->Owner()->GetComponent<RectTransform>();
        // The index counts from 1 and only over usable buttons: with the first match disabled,
        // index 1 picks the second.
        if (!rt || ++seen < sel->index) continue;
        ScrollIntoView(rt);
        // Read after the scroll, which may have moved the button.
        Vector2 c = rt->Screen().Center();
        // A player's finger lands on what is drawn on top: a script that taps a button under a
        // dialog must hear about the dialog rather than tap it by accident.
        if (std::string why = CoveredAt(*b, c); !why.empty()) return fail(why);
        return TapAt(c.x, c.y);
    }
    return fail("no active, interactable button matches " + sel->ToString());
}

std::string Automation::CoveredAt(Button& button, Vector2 point) {
    SceneManager& scenes = runner_.Scenes();
    const std::string target = Selector::PathOf(*button.Owner());
    auto at = [&] {
        return " at (" + std::to_string(int(std::lround(point.x))) + ", " +
               std::to_string(int(std::lround(point.y))) + ")";
    };
    // Checked before the hit test, so that a point outside the canvas gets its own message. The
    // edges themselves count as inside.
    if (point.x < 0 || point.y < 0 || point.x > RectTransform::kCanvasWidth ||
        point.y > RectTransform::kCanvasHeight) {
        return target + " is off the screen" + at();
    }
    Graphic* top = EventSystem::RaycastGraphic(scenes, point);
    if (!top) return "nothing takes a tap" + at() + ", the middle of " + target;
    Button* reached = EventSystem::ButtonAt(scenes, point);
    // The buttons are compared, not the graphics: the topmost graphic may be a label that belongs
    // to the button.
    if (reached == &button) return "";
    std::string cover = Selector::PathOf(*top->Owner());
    // The covering graphic can be a part of another button; then both are named.
    if (reached && reached->Owner() != top->Owner()) {
        cover += " (on the button " + Selector::PathOf(*reached->Owner()) + ")";
    }
    return target + " is covered by " + cover + at();
}

void Automation::ScrollIntoView(RectTransform* rt) {
    // Goes through every enclosing scroll view, innermost first. The button's rectangle is read
    // anew at each level because the inner scroll has moved it.
    for (GameObject* o = rt->Owner()->Parent(); o; o = o->Parent()) {
        auto* sv = o->GetComponent<ScrollView>();
        if (!sv || !sv->content) continue;
        ScreenRect view = RectTransform::Of(o)->Screen(), r = rt->Screen();
        // Only the vertical extent counts, and a button already fully in view is left where it is.
        if (r.y >= view.y && r.y + r.h <= view.y + view.h) continue;
        // As a player would: scroll until the button sits in the middle of the view.
        sv->ScrollBy((r.y + r.h / 2) - (view.y + view.h / 2));
        // Applied before the next level up, and before Tap reads the button's centre.
        LayoutGroup::ApplyAll(runner_.Scenes());
    }
}

FramePlan Automation::TapAt(float x, float y) const {
    return {1,
            [x, y](int) {
                Input::QueuePointer({PointerEvent::Type::Down, {x, y}});
                Input::QueuePointer({PointerEvent::Type::Up, {x, y}});
            },
            nullptr};
}

FramePlan Automation::Drag(float fromX, float fromY, float toX, float toY, int steps) const {
    // At least one move, which also keeps the division by `steps` below from being by zero.
    steps = std::max(1, steps);
    // A press, `steps` moves, a release: a frame each.
    return {steps + 2,
            [=](int i) {
                if (i == 0) {
                    Input::QueuePointer({PointerEvent::Type::Down, {fromX, fromY}});
                } else if (i <= steps) {
                    // With 6 steps, frames 1 to 6 give t = 1/6 to 1, so the last move already
                    // reaches the end point and frame 7 releases there.
                    float t = float(i) / float(steps);
                    Input::QueuePointer(
                        {PointerEvent::Type::Move, {Lerp(fromX, toX, t), Lerp(fromY, toY, t)}});
                } else {
                    Input::QueuePointer({PointerEvent::Type::Up, {toX, toY}});
                }
            },
            nullptr};
}

FramePlan Automation::Click(float x, float y, bool finger) const {
    return {1,
            [=](int) {
                if (finger) {
                    Feed(Finger(SDL_FINGERDOWN, x, y));
                    Feed(Finger(SDL_FINGERUP, x, y));
                } else {
                    // The pointer is moved there first, as a real mouse would be before it clicks.
                    // A finger has no hover, so it starts with its touch.
                    Feed(MouseMotion(x, y, false));
                    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
                    Feed(MouseButton(SDL_MOUSEBUTTONUP, x, y));
                }
            },
            nullptr};
}

FramePlan Automation::DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                               bool finger) const {
    // One move for each 1/60 s frame: 0.5 s gives 30 moves, 32 frames with the press and the
    // release.
    const int moves = std::max(1, int(std::lround(seconds * 60)));
    return {moves + 2,
            [=](int i) {
                if (i == 0) {
                    if (finger) {
                        Feed(Finger(SDL_FINGERDOWN, fromX, fromY));
                    } else {
                        Feed(MouseMotion(fromX, fromY, false));
                        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, fromX, fromY));
                    }
                } else if (i <= moves) {
                    float t = float(i) / float(moves);
                    float x = Lerp(fromX, toX, t), y = Lerp(fromY, toY, t);
                    Feed(finger ? Finger(SDL_FINGERMOTION, x, y) : MouseMotion(x, y, true));
                } else {
                    Feed(finger ? Finger(SDL_FINGERUP, toX, toY)
                                : MouseButton(SDL_MOUSEBUTTONUP, toX, toY));
                }
            },
            nullptr};
}

FramePlan Automation::Wheel(int steps, float x, float y) const {
    return {1,
            [=](int) {
                // Puts the pointer over the point before the wheel turns.
                Feed(MouseMotion(x, y, false));
                SDL_Event e{};
                e.type = SDL_MOUSEWHEEL;
                e.wheel.y = -steps;
                e.wheel.preciseY = float(-steps);
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                SdlInput::Feed(e, {x, y});
            },
            nullptr};
}

std::optional<FramePlan> Automation::Key(const std::string& name) const {
    // "Shift+Tab": the shift key is held while the other goes down and up.
    bool shift = false;
    auto found = SdlInput::KeyFromName(name, &shift);
    if (!found) return std::nullopt;
    const SDL_Keycode key = *found;
    const Uint16 mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    return FramePlan{1,
                     [=](int) {
                         // Shift goes down before the key and comes up after it, so that the key's
                         // own events both fall while it is held.
                         if (shift) Feed(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, mod));
                         Feed(KeyEvent(SDL_KEYDOWN, key, mod));
                         // A printable key types its own character, as on a plain layout
                         // (capitals with Shift).
                         if (key >= 32 && key < 127) {
                             SDL_Event t{};
                             t.type = SDL_TEXTINPUT;
                             char c = char(key);
                             // The rest of the buffer is zero from `t{}`, which ends the string
                             // after this one character. Shift turns 'a' (97) into 'A' (65).
                             t.text.text[0] =
                                 shift && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
                             Feed(t);
                         }
                     },
                     [=](int) {
                         // Released in the plan's second callback, not along with the press, so
                         // that the key is held during the frame.
                         Feed(KeyEvent(SDL_KEYUP, key, mod));
                         if (shift) Feed(KeyEvent(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE));
                     }};
}

GameObject* Automation::Find(const std::string& selector) {
    auto sel = Selector::Parse(selector);
    if (!sel) return nullptr;
    auto all = sel->Matches(runner_.Scenes(), false);
    // Here the index counts all matches, inactive ones included, unlike in Tap; one past the end
    // gives null.
    return sel->index <= int(all.size()) ? all[size_t(sel->index - 1)] : nullptr;
}

std::optional<std::string> Automation::TextOf(const std::string& selector) {
    auto sel = Selector::Parse(selector);
    if (!sel) return std::nullopt;
    int seen = 0;
    for (GameObject* o : sel->Matches(runner_.Scenes(), true)) {
        Text* t = o->GetComponent<Text>();
        if (!t || !t->IsActiveAndEnabled()) t = o->GetComponentInChildren<Text>();
        // Objects without a label do not use up the index.
        if (!t || ++seen < sel->index) continue;
        return t->text;
    }
    return std::nullopt;
}

bool Automation::Screenshot(const std::string& path, std::string* error) {
    std::string why;
    SdlRenderer* renderer = runner_.DrawingRenderer(why);
    if (!renderer) {
        if (error) *error = why;
        return false;
    }
    // Settles the layout and draws anew, so the picture shows changes made since the last frame
    // was drawn.
    LayoutGroup::ApplyAll(runner_.Scenes());
    renderer->Draw(runner_.Scenes());
    bool ok = renderer->Screenshot(path);
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}

bool Automation::Dump(const std::string& path) {
    LayoutGroup::ApplyAll(runner_.Scenes());
    return SceneDump::Write(runner_.Scenes(), path);
}

std::string Automation::DumpJson() {
    LayoutGroup::ApplyAll(runner_.Scenes());
    return SceneDump::Json(runner_.Scenes());
}

}  // namespace engine
