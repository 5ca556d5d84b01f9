// The graphics of the loaded and kept scenes in drawing order, each with where it is drawn and the
// clip of the scroll views above it. The renderer draws the list in order, bottom first, and hit
// testing walks it from the top; sharing it keeps "what you see is what you tap".
//
// Only what can be seen is walked: below a scroll view, a row whose rectangle lies outside the
// view is passed over with everything below it (a row keeps what it draws inside its own
// rectangle), and nothing is walked below a view that shows nothing (a list moved off screen).
// Which children of a long list meet the view is kept until a rectangle changes, so a still frame
// of a list of 10,000 rows walks only the rows it shows.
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
    enum class Rows {
        InView,  // drawing and taps: rows scrolled out of their view are left out
        All,     // keyboard focus: a row scrolled out of view can still be moved to
    };
    // Bottom first, top last. Graphics on inactive objects, disabled graphics and objects far off
    // the canvas are left out.
    static void Collect(SceneManager& scenes, std::vector<DrawItem>& out, Rows rows = Rows::InView);
};

}  // namespace engine
