// Every scene that plays clicks holds "soundgameobj": its two sources (0 the click, 1 the shuffle)
// and the SoundMain that copies the saved sound switch when the scene starts.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

engine::GameObject* BuildSoundObject(engine::Scene& scene);
// The path of one of the game's sounds ("click", "shuffle", "found", "win") in the data folder.
std::string SoundPath(const std::string& name);
