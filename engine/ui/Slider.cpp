/*
 * Keeps a bar's fill in step with its value: construction and watched field changes queue the bar
 * with LayoutPass, which later calls UpdateFill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::Slider() {
    LayoutPass::SliderChanged(this);
}

Slider::~Slider() {
    LayoutPass::SliderGone(this);
}

void Slider::FieldChanged(int) {
    LayoutPass::SliderChanged(this);
}

float Slider::Value() const {
    float lo = std::min<float>(minValue, maxValue), hi = std::max<float>(minValue, maxValue);
    float v = std::clamp<float>(value, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float old = Value();
    value = v;
    // The raw value is stored first because Value reads the field, then replaced by its clamped
    // form.
    value = Value();
    if (value != old) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: min 10, max 0 and value 2 give 0.8.
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect;
    if (!fill) return;
    float f = NormalizedValue();
    // A fill already in place is left alone, so its own change notices don't keep queuing the bar.
    if (fill->anchorMin.Get() == Vector2{0, 0} && fill->anchorMax.Get() == Vector2{f, 1}) return;
    fill->SetAnchors({0, 0}, {f, 1});
}

}  // namespace engine
