#include "engine/ui/Input.h"

#include <set>

namespace engine {
namespace {
struct InputState {
    std::set<KeyCode> held, down, queuedDown, queuedUp, pressOnce, releaseNext;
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
Vector2 Input::PointerPosition() {
    return S().position;
}

void Input::PressKey(KeyCode key) {
    S().pressOnce.insert(key);
}
void Input::KeyDownEvent(KeyCode key) {
    S().queuedDown.insert(key);
}
void Input::KeyUpEvent(KeyCode key) {
    S().queuedUp.insert(key);
}
void Input::QueuePointer(PointerEvent e) {
    S().pointer.push_back(e);
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.clear();
    for (KeyCode k : s.releaseNext) s.held.erase(k);
    s.releaseNext.clear();
    for (KeyCode k : s.queuedDown) {
        if (!s.held.count(k)) s.down.insert(k);
        s.held.insert(k);
    }
    s.queuedDown.clear();
    for (KeyCode k : s.pressOnce) {
        s.down.insert(k);
        s.held.insert(k);
        s.releaseNext.insert(k);
    }
    s.pressOnce.clear();
    // A key let go in the same frame it went down still counts as down in this frame.
    for (KeyCode k : s.queuedUp) s.held.erase(k);
    s.queuedUp.clear();
}

std::vector<PointerEvent> Input::TakePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(S().pointer);
    if (!out.empty()) S().position = out.back().position;
    return out;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
