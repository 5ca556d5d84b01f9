// Places children in a grid of equal cells, row by row from the top-left (the tile board: five
// columns). Cells get cellSize; children are resized to it.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    std::string TypeName() const override { return "GridLayoutGroup"; }
    void Apply() override;

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    // Columns; 0 fits as many as the width allows.
    int constraintCount = 0;
};

}  // namespace engine
