// Builds the play screen of the level scene under the scene's canvas, and hands back the objects
// and components that the level list and the dialogs are wired to.
#pragma once

namespace engine {
class GameObject;
}

struct PlayScreen {
    // The object that carries the play controller and its companions.
    engine::GameObject* controller = nullptr;
};

PlayScreen BuildPlayScreen(engine::GameObject* canvas);
