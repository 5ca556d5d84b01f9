/*
 * Hands the whole owning object, not just this component, to DontDestroyOnLoad.
 */
#include "Scripts/DoNotDelete.h"

#include "engine/core/SceneManager.h"

void DoNotDelete::Start() {
    engine::SceneManager::DontDestroyOnLoad(Owner());
}
