// A horizontal bar showing a value between min and max (the level progress bar): fillRect is
// stretched from the left to the value's fraction. Display only unless interactable, when taps and
// drags on it set the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Watched.h"
#include "engine/ui/Event.h"

namespace engine {

class RectTransform;

class Slider : public Component {
public:
    std::string TypeName() const override { return "Slider"; }
    Slider();
    ~Slider() override;

    // The fields that decide the fill tell the layout pass when they change (see Watched).
    Watched<float, Slider> minValue{*this, 0};
    Watched<float, Slider> maxValue{*this, 1};
    Watched<bool, Slider> wholeNumbers{*this, false};
    bool interactable = false;
    // The fill: its anchors are set to span [0, fraction] of its parent by the layout pass.
    Watched<RectTransform*, Slider> fillRect{*this, nullptr};
    EventOf<float> onValueChanged;

    // Game code may write `value` directly; it is clamped to [minValue, maxValue] when shown.
    Watched<float, Slider> value{*this, 0};

    float Value() const;  // value clamped (and rounded with wholeNumbers)
    // Sets value clamped; onValueChanged when it changed.
    void SetValue(float v);
    // (value - min) / (max - min), 0 when the range is empty.
    float NormalizedValue() const;
    // Puts fillRect where the value says; the layout pass calls it after a change.
    void UpdateFill();

    // A watched field changed: the fill is put right at the next layout pass.
    void FieldChanged(int tag);

private:
    friend class LayoutPass;
    bool queued_ = false;  // among the layout pass's sliders to update
};

}  // namespace engine
