/*
 * Picks a button's tint from its state and fires its click event only while the button can be
 * used.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = Owner()->GetComponent<Graphic>();
}

Color Button::CurrentTint() const {
    if (!interactable) return disabledTint;
    if (pressed_) return pressedTint;
    return Color::White();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !interactable) return;
    onClick.Invoke();
}

}  // namespace engine
