// The level list's settings screen and statistics dialog, and the buttons that open them: a gear
// in the list's title bar, a chart on the settings strip; and the first level's guide over the
// play screen. Called by BuildLevelList once the
// strip and the reset dialog are made.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class LevelBuild;
class PlaySceneSettings;
struct PlayScreen;

void BuildExtras(engine::GameObject* canvas, engine::GameObject* levelPanel,
                 engine::GameObject* strip, PlaySceneSettings* settings, PlayScreen& play,
                 LevelBuild* list);
