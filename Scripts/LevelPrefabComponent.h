// The record on each level button of the level list: its thumbnail, check and lock marks, the
// badge of the level open for play, label, progress bar and level index. The level button's
// factory fills the references; LevelBuild reads and writes them.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Slider;
}  // namespace engine

class LevelPrefabComponent : public engine::Component {
public:
    engine::Image* fullImage = nullptr;
    engine::Image* check = nullptr;
    engine::Image* lockIm = nullptr;
    // Shown while the button can be tapped, so the level open for play stands out from the
    // completed ones.
    engine::GameObject* playBadge = nullptr;
    engine::Text* levelText = nullptr;
    engine::Slider* slider = nullptr;
    int index = 0;
};
