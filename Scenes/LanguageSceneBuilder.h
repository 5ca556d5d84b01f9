// Builds scene 0, the language screen, under the scene's canvas.
#pragma once

namespace engine {
class GameObject;
}

void BuildLanguageScene(engine::GameObject* canvas);
