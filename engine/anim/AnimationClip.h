// A named animation: curves that drive a property (local position, scale, colour, alpha) of the
// object the Animation sits on or of a child found by path ("Panel/Title"), plus events fired at
// given times. Scene builders make clips and hand them to an Animation.
//
//   AnimationClip c("HintPanel_start");
//   c.Scale("", {{0, {0, 0, 1}}, {0.25f, {1, 1, 1}, Ease::OutBack}});
//   c.Alpha("Dim", {{0, 0}, {0.25f, 0.6f}});
//   c.AddEvent(0.25f, [] { ... });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

template <class T>
struct Keyframe {
    float time;
    T value;
    Ease ease = Ease::Linear;  // how the segment that ends at this key runs
};

class AnimationClip {
public:
    enum class Property {
        LocalPosition,     // world units, as GameObject::SetLocalPosition
        AnchoredPosition,  // pixels, as RectTransform::SetAnchoredPosition (x, y)
        Scale,             // local scale
        Color,             // the Graphic's colour
        Alpha,             // the CanvasGroup's alpha, else the Graphic's colour alpha
    };

    struct Curve {
        std::string path;  // "" the animated object itself
        Property property;
        std::vector<Keyframe<Vector3>> vectorKeys;  // positions and scales
        std::vector<Keyframe<Color>> colorKeys;
        std::vector<Keyframe<float>> floatKeys;
    };

    struct TimedEvent {
        float time;
        std::function<void()> fn;
    };

    explicit AnimationClip(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    bool loop = false;

    AnimationClip& LocalPosition(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AnchoredPosition(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& Scale(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& ColorOf(std::string path, std::vector<Keyframe<Color>> keys);
    AnimationClip& Alpha(std::string path, std::vector<Keyframe<float>> keys);
    // Fires once when playback passes `time` (an event at the clip's length fires as it ends).
    AnimationClip& AddEvent(float time, std::function<void()> fn);

    // The last key time or event time.
    float Length() const;
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<TimedEvent>& Events() const { return events_; }

    // Sets every curve's property to its value at `time` on `root` and the objects below it.
    void Sample(GameObject* root, float time) const;

private:
    std::vector<Curve> curves_;
    std::vector<TimedEvent> events_;
};

}  // namespace engine
