// Builds the notice that tells the player progress is not being saved (SaveNotice) on a scene's
// canvas. Built last, so that it shows over the screen and its dialogs.
#pragma once

namespace engine {
class GameObject;
}

engine::GameObject* BuildSaveNotice(engine::GameObject* canvas);
