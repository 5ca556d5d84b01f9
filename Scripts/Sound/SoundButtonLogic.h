// The sound on/off button of the play screen: shows the switch's picture and flips the saved
// switch when tapped. The scene wires ButtonSounsActive to the button.
#pragma once

#include <array>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class SoundButtonLogic : public engine::Component {
public:
    SaveValue saves;
    engine::Image* soundbutton = nullptr;
    // 0: sound on, 1: sound off.
    std::array<engine::SpritePtr, 2> soundImage;
    // The button's own idea of the switch; it flips this, not the file's value.
    bool active = true;

    void Start() override;
    void ButtonSounsActive();

private:
    void ShowPicture();
};
