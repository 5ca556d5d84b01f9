// The scene tree as JSON, for scripts' `dump` and for people debugging a scene: per object name,
// active (its own flag), position (world [x,y,z]), children and components (each with type and,
// for a text label text, a button interactable, a slider min/max/value, an image color [r,g,b,a]).
#pragma once

#include <string>

namespace engine {

class SceneManager;

class SceneDump {
public:
    // {"scene": index, "roots": [...]} with kept objects first.
    static std::string Json(SceneManager& scenes, int indent = 2);
    static bool Write(SceneManager& scenes, const std::string& path);
};

}  // namespace engine
