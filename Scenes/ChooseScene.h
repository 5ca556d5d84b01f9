// Scene-change buttons: OpenScene loads a scene by build index, OpenLangScene forgets the chosen
// language first so that the language screen shows its buttons again. Bound to buttons by the
// scene builders.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

class ChooseScene : public engine::Component {
public:
    // The build index to load.
    int sceneindex = 0;
    SaveValue saves;

    void OpenScene();
    // The level scene's "change language": only the stored language is cleared, every
    // language's progress and the coins stay.
    void OpenLangScene();
};
