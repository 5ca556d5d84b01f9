/*
 * Copies the button's interactable flag to the badge on every update.
 */
#include "Scenes/PlayBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PlayBadge::Update() {
    if (button && badge) badge->SetActive(button->interactable);
}
