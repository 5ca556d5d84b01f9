// Where a block of `size` sits inside `inner` for a TextAnchor: the offset of its top-left corner
// (y down). Shared by the layout groups.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

inline Vector2 AlignBlock(TextAnchor a, Vector2 inner, Vector2 size) {
    int col = int(a) % 3, row = int(a) / 3;
    return {(inner.x - size.x) * 0.5f * float(col), (inner.y - size.y) * 0.5f * float(row)};
}

}  // namespace engine
