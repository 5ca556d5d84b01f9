#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Value() const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float old = Value();
    value = v;
    value = Value();
    if (value != old) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    float f = NormalizedValue();
    if (fillRect->anchorMin == Vector2{0, 0} && fillRect->anchorMax == Vector2{f, 1}) return;
    fillRect->SetAnchors({0, 0}, {f, 1});
}

}  // namespace engine
