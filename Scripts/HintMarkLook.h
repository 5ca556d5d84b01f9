// How a tile shows that a hint marked it, in a way that does not rest on colour alone: the hints
// colour the tile's outline and write its order number (HintLogic), and this puts that number on
// a dark badge in the tile's corner and draws the outline thicker while the number is there, so
// that a player who cannot tell the mark's colour from the plain rim still sees it. The play
// scene builder puts it on the tile template beside the tile record.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PrefabComponents;

namespace engine {
class GameObject;
}

class HintMarkLook : public engine::Component {
public:
    std::string TypeName() const override { return "HintMarkLook"; }
    void Update() override;

    // Whether the tile carries a hint mark now: its order number is shown.
    static bool Marked(const PrefabComponents& tile);

    PrefabComponents* tile = nullptr;
    // Shown while the tile is marked; holds the order number's label.
    engine::GameObject* badge = nullptr;
    engine::Vector2 plainOutline{4, 4};
    engine::Vector2 markedOutline{8, 8};

private:
    bool shown_ = false;
};
