// The engine's demo screens, kept for tests, the end-to-end check and looking at: scene 0 a play
// screen (top bar, rounded photo, answer rows, progress slider, tile grid, hint dialog with named
// animations, click sounds), scene 1 a level list in a scroll view. Not part of the game.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"

namespace demo {

void RegisterDemoScenes(engine::SceneManager& scenes);
// A small landscape picture made in code, so the demo needs no image files.
engine::SpritePtr MakeLandscape(int width, int height);

}  // namespace demo
