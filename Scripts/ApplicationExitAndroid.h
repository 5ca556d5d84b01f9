// The back key (Escape on the desktop): it quits the game from the level scene and goes one scene
// back from any later one. The scene builders put one in each scene they want it in.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class ApplicationExitAndroid : public engine::Component {
public:
    // The build index of the scene it lives in, taken when it starts.
    int indexScene = -1;
    // Views over the screen that the back key closes before it leaves the scene; each says
    // whether it took the key. The scene builders add them.
    std::vector<std::function<bool()>> closesFirst;

    void Start() override;
    void Update() override;
};
