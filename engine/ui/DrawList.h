// The graphics of the loaded and kept scenes in drawing order, each with where it is drawn and the
// clip of the scroll views above it. The renderer draws the list in order, bottom first, and hit
// testing walks it from the top; sharing it keeps "what you see is what you tap".
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class SceneManager;

struct DrawItem {
    Graphic* graphic;
    ScreenRect rect;      // where it is drawn
    ScreenRect clip;      // drawing and taps are limited to this
    float alpha;          // colour alpha times every CanvasGroup above
    bool raycastBlocked;  // a CanvasGroup above does not take taps
};

class DrawList {
public:
    // Bottom first, top last. Graphics on inactive objects, disabled graphics and objects far off
    // the canvas are left out.
    static void Collect(SceneManager& scenes, std::vector<DrawItem>& out);
};

}  // namespace engine
