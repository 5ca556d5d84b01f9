/*
 * Hides the zoom view and undoes the transparent tint OpenBigImage gave the photo.
 */
#include "Scripts/AnimationInGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void AnimationInGame::HideObject() {
    Owner()->SetActive(false);
    if (FotoSprite) FotoSprite->color = engine::Color::White();
}
