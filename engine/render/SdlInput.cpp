/*
 * Translates SDL events into calls on Input, keeping no state of its own. Key events pass through
 * the key table first and go straight to Input as key-down or key-up, and typed text is handed
 * over as text. Mouse, wheel and finger events instead become queued pointer events in canvas
 * coordinates. The name lookup works apart from that path: it yields an SDL keycode, which still
 * has to go through the key table to become a game key.
 */
#include "engine/render/SdlInput.h"

#include "engine/ui/RectTransform.h"

namespace engine {

KeyCode SdlInput::MapKey(SDL_Keycode k) {
    // The three range mappings add an offset, so KeyCode must keep its letters, digits and F-keys
    // in consecutive runs in SDL's order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        default:
            return KeyCode::Unknown;
    }
}

std::optional<SDL_Keycode> SdlInput::KeyFromName(const std::string& name, bool* shift) {
    const std::string prefix = "shift+";
    // The name must be longer than the prefix, so a bare "Shift+" is not split and goes to SDL's
    // lookup whole.
    const bool shifted = name.size() > prefix.size() &&
                         SDL_strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0;
    if (shift) *shift = shifted;
    // The inner call gets no `shift` pointer; passing it on would let the unprefixed remainder
    // overwrite the true just stored.
    if (shifted) return KeyFromName(name.substr(prefix.size()));
    if (name == "back") return SDLK_AC_BACK;
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return std::nullopt;
    return k;
}

bool SdlInput::Feed(const SDL_Event& e, Vector2 wheelAt) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeats are swallowed here but still count as handled, so holding a key gives
            // one key-down.
            if (!e.key.repeat) Input::KeyDownEvent(MapKey(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            Input::KeyUpEvent(MapKey(e.key.keysym.sym));
            return true;
        case SDL_TEXTINPUT:
            Input::TextEvent(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than the left one are consumed without queuing anything.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            Input::QueuePointer(
                {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                 {float(e.button.x), float(e.button.y)}});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::QueuePointer({PointerEvent::Type::Move, {float(e.motion.x), float(e.motion.y)}});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A smooth wheel or a touchpad turns by fractions of a notch, which the whole count
            // leaves at 0. (A "natural scrolling" setting has flipped both already: the list
            // follows it, as the desktop's other lists do.)
            float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            // A purely sideways turn leaves y at 0 and queues nothing.
            if (y != 0) Input::QueuePointer({PointerEvent::Type::Wheel, wheelAt, y});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // With a logical size set, SDL has already made the finger's 0..1 position relative to
            // the letterboxed canvas (bars clamped to its edges): mapping it from the window again
            // would put taps beside the finger whenever there are bars.
            auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
            // On the 720x1280 canvas, a finger at 0.25, 0.5 lands on 180, 640.
            Input::QueuePointer({type,
                                 {e.tfinger.x * RectTransform::kCanvasWidth,
                                  e.tfinger.y * RectTransform::kCanvasHeight}});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
