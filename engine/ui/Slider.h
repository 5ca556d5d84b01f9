// A horizontal bar showing a value between min and max (the level progress bar): fillRect is
// stretched from the left to the value's fraction. Display only unless interactable, when taps and
// drags on it set the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace engine {

class RectTransform;

class Slider : public Component {
public:
    std::string TypeName() const override { return "Slider"; }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false;
    // The fill: its anchors are set to span [0, fraction] of its parent each frame.
    RectTransform* fillRect = nullptr;
    EventOf<float> onValueChanged;

    // Game code may write `value` directly; it is clamped to [minValue, maxValue] when shown.
    float value = 0;

    float Value() const;  // value clamped (and rounded with wholeNumbers)
    // Sets value clamped; onValueChanged when it changed.
    void SetValue(float v);
    // (value - min) / (max - min), 0 when the range is empty.
    float NormalizedValue() const;
    // Puts fillRect where the value says; the UI step calls it every frame.
    void UpdateFill();
};

}  // namespace engine
