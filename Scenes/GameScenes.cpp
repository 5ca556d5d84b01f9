#include "Scenes/GameScenes.h"

#include "Scenes/CoinStoreBuilder.h"
#include "Scenes/LanguageSceneBuilder.h"
#include "Scenes/LevelListBuilder.h"
#include "Scenes/PlayScreenBuilder.h"
#include "Scenes/SaveNoticeBuilder.h"
#include "Scenes/SoundObjectBuilder.h"
#include "Scripts/LevelDirectStart.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

engine::GameObject* MakeCanvas(engine::Scene& scene) {
    engine::GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

// The sound object comes after the screen, so that on the very first start the language screen
// has written the new save file before the click player reads it.
void BuildScene0(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene);
    BuildLanguageScene(canvas);
    BuildSaveNotice(canvas);
    BuildSoundObject(scene);
}

// The level list and the play screen share scene 1 and one controller object.
void BuildScene1(engine::Scene& scene) {
    if (LevelDirectStart::requestedLevel >= 0) LevelDirectStart::TakeSavedLanguage();
    engine::GameObject* canvas = MakeCanvas(scene);
    PlayScreen play = BuildPlayScreen(canvas);
    BuildLevelList(canvas, play);
    BuildSaveNotice(canvas);
    BuildCoinStore(canvas, play);
    BuildSoundObject(scene);
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(0, "Language", BuildScene0);
    scenes.Register(1, "Level", BuildScene1);
}
