// The language screen (scene 0): at the first start it writes the new save file, with a stored
// language it passes straight on to the level scene, otherwise it lays out one button per
// language. Built by the language scene's builder; nothing else calls it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class LanguageButton : public engine::Component {
public:
    // Makes a fresh language button under the given parent: a button with a label and an image.
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::GameObject* langTransform = nullptr;
    Prefab langPrefab;
    SaveValue saves;
    // Button colours, used in turn; at least one.
    std::vector<engine::Color> col;
    // The ink a name takes on a button colour its own (light) ink does not read on.
    engine::Color darkInk = engine::Color::Black();
    int indexcolor = 0;

    void Start() override;

    // The build index of the level scene.
    static constexpr int kLevelScene = 1;

private:
    void InstantiateLanguage(const std::string& lantext, int index, engine::Color col);
};
