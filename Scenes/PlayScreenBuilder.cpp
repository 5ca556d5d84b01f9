#include "Scenes/PlayScreenBuilder.h"

#include "engine/core/GameObject.h"

PlayScreen BuildPlayScreen(engine::GameObject* canvas) {
    PlayScreen screen;
    screen.controller = canvas->AddChild("GameController");
    return screen;
}
