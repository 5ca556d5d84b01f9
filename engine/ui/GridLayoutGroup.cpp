/*
 * Lays children out in equal cells, row by row, and aligns the block they form within the padded
 * area.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Apply() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    Vector2 size = RectTransform::Of(Owner())->Size();
    Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    int cols = constraintCount;
    if (cols <= 0) {
        // Columns need one gap fewer than cells, so a gap is added to the width: 320 wide, cells
        // 100, gap 10 gives 330 / 110 = 3.
        cols = std::max(1, int(std::floor((inner.x + spacing.x) / (cellSize.x + spacing.x))));
    }
    int n = int(children.size());
    // Rows round up: 7 children in 5 columns take 2. With fewer children than columns the block
    // shrinks to them.
    int used = std::min(n, cols), rows = (n + cols - 1) / cols;
    Vector2 block{used * cellSize.x + (used - 1) * spacing.x,
                  rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 off = AlignBlock(childAlignment, inner, block);
    for (int i = 0; i < n; ++i) {
        RectTransform* c = children[i];
        if (!(c->Size() == cellSize)) c->SetSize(cellSize);
        int r = i / cols, k = i % cols;
        PlaceChild(c, padding.left + off.x + k * (cellSize.x + spacing.x),
                   padding.top + off.y + r * (cellSize.y + spacing.y));
    }
}

}  // namespace engine
