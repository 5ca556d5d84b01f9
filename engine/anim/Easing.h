// Easing curves for keyframed animation: progress t in [0,1] to eased progress; the Back curves
// overshoot (a dialog that pops in). Step holds the old value until the key.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    Step
};

float Evaluate(Ease ease, float t);

}  // namespace engine
