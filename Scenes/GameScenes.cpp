#include "Scenes/GameScenes.h"

#include "engine/core/Scene.h"

namespace {

void BuildLanguageScene(engine::Scene& scene) { scene.CreateRoot("Canvas"); }

void BuildLevelScene(engine::Scene& scene) { scene.CreateRoot("Canvas"); }

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(0, "Language", BuildLanguageScene);
    scenes.Register(1, "Level", BuildLevelScene);
}
