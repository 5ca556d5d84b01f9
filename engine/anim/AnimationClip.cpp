/*
 * Stores an animation as keyframe curves plus timed events and poses a GameObject tree from them.
 * The builder methods sort their keys, append a curve and return the clip for chaining; Sample
 * then writes each curve's value at a given time to the object its path names. Sample fires no
 * events: Animation::Advance does that, and uses Length to tell when the clip ends or loops.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class T>
T ValueAt(const std::vector<Keyframe<T>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return Lerp(a.value, b.value, Evaluate(b.ease, u));
        }
    }
    return keys.back().value;
}

// The sort is stable, so of two keys with the same time the one given later applies from then on,
// which allows an instant jump.
template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

// An empty key list adds no curve, because ValueAt reads the first key unchecked; the other
// builders do the same.
AnimationClip& AnimationClip::LocalPosition(std::string path, std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    if (!keys.empty())
        curves_.push_back({std::move(path), Property::LocalPosition, std::move(keys), {}, {}});
    return *this;
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path,
                                               std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    if (!keys.empty())
        curves_.push_back({std::move(path), Property::AnchoredPosition, std::move(keys), {}, {}});
    return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    if (!keys.empty())
        curves_.push_back({std::move(path), Property::Scale, std::move(keys), {}, {}});
    return *this;
}

AnimationClip& AnimationClip::ColorOf(std::string path, std::vector<Keyframe<Color>> keys) {
    SortKeys(keys);
    if (!keys.empty())
        curves_.push_back({std::move(path), Property::Color, {}, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::Alpha(std::string path, std::vector<Keyframe<float>> keys) {
    SortKeys(keys);
    if (!keys.empty())
        curves_.push_back({std::move(path), Property::Alpha, {}, {}, std::move(keys)});
    return *this;
}

// Events with equal times keep the order they were added in, and fire in that order.
AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> fn) {
    events_.push_back({time, std::move(fn)});
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    return *this;
}

// Sorted keys make back() the latest one. An event past the last key lengthens the clip: keys up
// to 0.3 and an event at 0.5 give 0.5.
float AnimationClip::Length() const {
    float len = 0;
    for (const Curve& c : curves_) {
        if (!c.vectorKeys.empty()) len = std::max(len, c.vectorKeys.back().time);
        if (!c.colorKeys.empty()) len = std::max(len, c.colorKeys.back().time);
        if (!c.floatKeys.empty()) len = std::max(len, c.floatKeys.back().time);
    }
    for (const TimedEvent& e : events_) len = std::max(len, e.time);
    return len;
}

// Curves apply in the order they were added, so a later one wins. A Color curve writes alpha too,
// so an Alpha curve for the same Graphic has to be added after it to take effect.
void AnimationClip::Sample(GameObject* root, float time) const {
    for (const Curve& c : curves_) {
        GameObject* target = c.path.empty() ? root : root->Find(c.path);
        if (!target) continue;  // a child the scene no longer has: the rest still plays
        switch (c.property) {
            case Property::LocalPosition:
                target->SetLocalPosition(ValueAt(c.vectorKeys, time));
                break;
            case Property::AnchoredPosition: {
                Vector3 v = ValueAt(c.vectorKeys, time);
                RectTransform::Of(target)->SetAnchoredPosition({v.x, v.y});
                break;
            }
            case Property::Scale:
                target->SetLocalScale(ValueAt(c.vectorKeys, time));
                break;
            case Property::Color:
                if (auto* g = target->GetComponent<Graphic>())
                    g->color = ValueAt(c.colorKeys, time);
                break;
            case Property::Alpha: {
                float a = ValueAt(c.floatKeys, time);
                // When there is a CanvasGroup, the Graphic's own alpha is left alone.
                if (auto* cg = target->GetComponent<CanvasGroup>())
                    cg->alpha = a;
                else if (auto* g = target->GetComponent<Graphic>())
                    g->color.a = a;
                break;
            }
        }
    }
}

}  // namespace engine
