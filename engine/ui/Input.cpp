/*
 * Keeps the input of the current frame apart from what is queued for the next. Feeding calls only
 * add to queues in one shared state; BeginFrame turns queued keys and text into this frame's, and
 * TakePointerEvents hands over the pointer queue. BeginFrame has to run before keys are read in a
 * frame, since it also ends the last frame's presses.
 */
#include "engine/ui/Input.h"

#include <set>

namespace engine {
namespace {
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct InputState {
    std::set<KeyCode> held, down, pressOnce, releaseNext;
    std::vector<KeyEvent> queued;
    std::string text, queuedText;
    std::vector<PointerEvent> pointer;
    Vector2 position;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::TakeKeys() {
    InputState& s = S();
    const bool back = s.down.count(KeyCode::Escape) > 0;
    // Held keys stay, so GetKey still reports them.
    s.down.clear();
    s.text.clear();
    return back;
}
Vector2 Input::PointerPosition() {
    return S().position;
}
const std::string& Input::TypedText() {
    return S().text;
}

void Input::PressKey(KeyCode key) {
    S().pressOnce.insert(key);
}
void Input::KeyDownEvent(KeyCode key) {
    if (key != KeyCode::Unknown) S().queued.push_back({key, true});
}
void Input::KeyUpEvent(KeyCode key) {
    if (key != KeyCode::Unknown) S().queued.push_back({key, false});
}
void Input::TextEvent(const std::string& utf8) {
    S().queuedText += utf8;
}
void Input::QueuePointer(PointerEvent e) {
    S().pointer.push_back(e);
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.clear();
    // Done before the queue is replayed, so a new press of the same key counts as going down.
    for (KeyCode k : s.releaseNext) s.held.erase(k);
    s.releaseNext.clear();
    // A key let go in the same frame it went down still counts as down in this frame.
    for (const KeyEvent& e : s.queued) {
        if (!e.down) {
            s.held.erase(e.key);
            continue;
        }
        // A repeat of a key already held is not a new press.
        if (!s.held.count(e.key)) s.down.insert(e.key);
        s.held.insert(e.key);
    }
    s.queued.clear();
    for (KeyCode k : s.pressOnce) {
        s.down.insert(k);
        s.held.insert(k);
        s.releaseNext.insert(k);
    }
    s.pressOnce.clear();
    s.text.swap(s.queuedText);
    // After the swap this holds last frame's text, which must not come back.
    s.queuedText.clear();
}

std::vector<PointerEvent> Input::TakePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(S().pointer);
    // With no events the last known position stays.
    if (!out.empty()) S().position = out.back().position;
    return out;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
