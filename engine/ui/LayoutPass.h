// The UI step that keeps layouts and bars up to date: it takes the change notices of the objects
// (GameObject::NoticeLayout, given by the setters of the active flag, the position, the
// hierarchy and the watched fields of RectTransform and Slider), marks the layout groups and the
// bars they touch, and lays out only those, parents before children. A frame in which nothing
// changed does no layout work. LayoutGroup::ApplyAll runs it.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class LayoutGroup;
class RectTransform;
class SceneManager;
class Slider;

class LayoutPass {
public:
    static void Run(SceneManager& scenes);

    // A group was marked to be laid out; a bar's value or fill changed, or the bar goes.
    static void GroupChanged() { groupsPending_ = true; }
    static void SliderChanged(Slider* slider);
    static void SliderGone(Slider* slider);

private:
    // Marks what the notices given so far touch. `applied`, the group just laid out, caused the
    // notices of its own object and of its children, and is not marked again for them.
    static void TakeNotices(LayoutGroup* applied);
    // `o`'s size may have changed: its group, its bar, and the children that stretch with it.
    static void Resized(GameObject* o, LayoutGroup* applied);

    static inline bool groupsPending_ = false;
    // The scenes of the last run: another runner's groups may have been marked meanwhile.
    static inline const SceneManager* lastScenes_ = nullptr;
    static inline std::vector<Slider*> sliders_;
    static inline std::vector<GameObject::Notice> notices_;
};

}  // namespace engine
