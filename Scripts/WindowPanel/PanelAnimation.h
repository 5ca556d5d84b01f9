// How every dialog plays its named opening and closing clips: on the first animation found on
// the panel or below it. Shared by the dialogs of the level scene.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Plays `clip` on the first Animation on or below `panel`; false when there is none.
bool PlayPanelAnimation(engine::GameObject* panel, const std::string& clip);
// Shows the panel and plays its "<panel name>_start" clip.
void OpenPanel(engine::GameObject* panel);
