/*
 * Switches the linked object on or off and does nothing without one; one of the two entries also
 * starts an opening clip.
 */
#include "Scripts/TrueGameObject.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

void TrueGameObject::SetActiveObject(bool active) {
    if (!game) return;
    game->SetActive(active);
    if (!active) return;
    if (auto* anim = game->GetComponentInChildren<engine::Animation>(true))
        anim->Play("HintPanel_start");
}

void TrueGameObject::ActiveObject(bool active) {
    if (game) game->SetActive(active);
}
