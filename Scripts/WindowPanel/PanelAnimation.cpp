/*
 * Shared opening and closing of dialogs by clip name.
 */
#include "Scripts/WindowPanel/PanelAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

bool PlayPanelAnimation(engine::GameObject* panel, const std::string& clip) {
    if (!panel) return false;
    auto* anim = panel->GetComponentInChildren<engine::Animation>(true);
    return anim && anim->Play(clip);
}

void OpenPanel(engine::GameObject* panel) {
    if (!panel) return;
    panel->SetActive(true);
    // The clip follows the object's name: a panel named "HintPanel" plays "HintPanel_start", so
    // renaming the object changes the clip asked for.
    PlayPanelAnimation(panel, panel->Name() + "_start");
}
