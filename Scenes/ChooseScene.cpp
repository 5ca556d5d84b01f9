/*
 * Loads scene sceneindex; the language reset first loads, changes and stores the save, in that
 * order.
 */
#include "Scenes/ChooseScene.h"

#include "engine/core/SceneManager.h"

void ChooseScene::OpenScene() {
    engine::SceneManager::LoadScene(sceneindex);
}

void ChooseScene::OpenLangScene() {
    saves.LoadSave();
    saves.lanindex = -1;
    saves.ValueSave();
    engine::SceneManager::LoadScene(sceneindex);
}
