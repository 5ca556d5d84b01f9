#include "Scenes/LanguageSceneBuilder.h"

#include "engine/core/GameObject.h"

void BuildLanguageScene(engine::GameObject* canvas) { canvas->AddChild("LanguagePanel"); }
