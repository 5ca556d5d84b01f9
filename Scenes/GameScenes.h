// The game's scenes by build index: 0 the language screen, 1 the level list and play screen.
#pragma once

#include "engine/core/SceneManager.h"

void RegisterGameScenes(engine::SceneManager& scenes);
