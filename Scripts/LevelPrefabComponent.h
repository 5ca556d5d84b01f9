// The record on each level button of the level list: its thumbnail, check and lock marks, the
// badge of the level open for play, label, progress bar and level index. LevelBuild writes it;
// the button's LevelButtonLook draws the marks, the bar and the picture from it, so that a row of
// a list of thousands is a button and its label rather than an object for each part.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

class LevelPrefabComponent : public engine::Component {
public:
    // The level's progress bar, shown in whole words from 0 to maxValue.
    struct Bar {
        float value = 0;
        float maxValue = 20;
        float Value() const {
            return std::round(std::clamp(value, 0.0f, std::max(0.0f, maxValue)));
        }
        float Fraction() const { return maxValue > 0 ? Value() / maxValue : 0; }
    };

    std::string TypeName() const override { return "LevelPrefabComponent"; }

    // The level's thumbnail; none shows the soft placeholder.
    engine::SpritePtr fullImage;
    // Shown or hidden: the check on the thumbnail's corner, the lock, and the badge that makes
    // the level open for play stand out from the completed ones.
    bool check = false;
    bool lockIm = false;
    bool playBadge = false;
    engine::Text* levelText = nullptr;
    Bar slider;
    int index = 0;
};
