/*
 * Offers a back key press to the closesFirst views in order, and leaves the scene only when none
 * of them takes it.
 */
#include "Scripts/ApplicationExitAndroid.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"

void ApplicationExitAndroid::Start() {
    indexScene = engine::SceneManager::ActiveSceneIndex();
}

void ApplicationExitAndroid::Update() {
    if (!engine::Input::BackKeyDown()) return;
    for (const auto& close : closesFirst) {
        if (close()) return;
    }
    // Scene 1 quits although scene 0 lies below it; scene 2 loads scene 1.
    if (indexScene != 1) {
        // Below scene 0 there is nothing to go back to.
        if (indexScene - 1 >= 0)
            engine::SceneManager::LoadScene(indexScene - 1);
        else
            engine::Application::Quit();
    } else {
        engine::Application::Quit();
    }
}
