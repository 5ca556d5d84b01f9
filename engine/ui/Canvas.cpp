/*
 * Gives a UI root's rectangle the fixed canvas size, with anchors and pivot at its centre, when
 * the component wakes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Of(Owner());
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
}

}  // namespace engine
