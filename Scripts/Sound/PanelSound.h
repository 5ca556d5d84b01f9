// A dialog's own sound, played from the scene (a button or an animation event) when the saved
// switch is on.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class PanelSound : public engine::Component {
public:
    SaveValue saves;
    engine::AudioSource* audioPanel = nullptr;

    void Sound();
};
