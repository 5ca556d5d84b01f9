// A tappable element. A tap (press and release on the same button) invokes onClick when the button
// is active and interactable. The top-most graphic under the pointer decides which button is hit:
// the button on that graphic's object or above it. While pressed, its target graphic is darkened.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace engine {

class Graphic;

class Button : public Component {
public:
    std::string TypeName() const override { return "Button"; }
    void Awake() override;  // targetGraphic := the Graphic on its object, if any

    Event onClick;
    bool interactable = true;
    // The main button of a dialog: Enter or Space presses it while no button shows the keyboard
    // focus, and the first arrow or Tab puts the focus on it. The scene builders choose it.
    bool isDefault = false;
    // False for a backdrop that closes what lies on it: a tap reaches it, the focus passes it by.
    bool takesFocus = true;
    Graphic* targetGraphic = nullptr;
    // Tint while pressed, and while not interactable (multiplied into the drawn colour).
    Color pressedTint = Color(0.85f, 0.85f, 0.85f, 1);
    Color disabledTint = Color(0.9f, 0.9f, 0.93f, 1);

    bool IsPressed() const { return pressed_; }
    // The tint the renderer applies to targetGraphic now.
    Color CurrentTint() const;

    // Event-system side.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void Click();  // onClick, when active and interactable

private:
    bool pressed_ = false;
};

}  // namespace engine
