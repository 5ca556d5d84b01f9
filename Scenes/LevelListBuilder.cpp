#include "Scenes/LevelListBuilder.h"

#include "engine/core/GameObject.h"

void BuildLevelList(engine::GameObject* canvas, PlayScreen& playScreen) {
    canvas->AddChild("LevelPanelCanvas");
}
