// How a level button looks: the card with its shadow, the thumbnail, the progress bar and the
// check, lock or play badge, drawn from the button's LevelPrefabComponent. The label is the
// card's Text, in the part of the card kLabel says. The level list's template puts one on every
// row.
#pragma once

#include "engine/ui/Sketch.h"

class LevelPrefabComponent;

class LevelButtonLook : public engine::Sketch {
public:
    std::string TypeName() const override { return "LevelButtonLook"; }

    // The card's size, which the parts are laid out in.
    static constexpr engine::Vector2 kSize{640, 148};
    // Where the label goes on the card (from its top-left corner, y down).
    static constexpr engine::ScreenRect kLabel{152, 20, 300, 56};

    LevelPrefabComponent* record = nullptr;

    void Parts(std::vector<Part>& out) const override;
};
