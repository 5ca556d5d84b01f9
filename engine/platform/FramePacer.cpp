#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine::platform {

double FramePacer::RestAfter(double frameSeconds, const Display& display) {
    double interval = kCapSeconds;
    if (!display.visible) {
        interval = kHiddenTickSeconds;
    } else if (display.still) {
        interval = kStillTickSeconds;
    } else if (display.vsync) {
        // The present already waited for the refresh. Some drivers report vsync and still return
        // at once (an occluded window, a virtual display): most of an interval keeps them honest
        // without making a real vsync miss its refresh.
        double refresh = display.refreshHz > 0 ? 1.0 / display.refreshHz : kCapSeconds;
        interval = refresh * 0.9;
    }
    return std::max(0.0, interval - frameSeconds);
}

}  // namespace engine::platform
