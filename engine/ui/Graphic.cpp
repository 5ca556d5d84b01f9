/*
 * Makes sure a graphic has a rectangle and works out its final alpha by climbing the parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::Awake() {
    RectTransform::Of(Owner());
}

RectTransform* Graphic::Rect() const {
    return Owner()->GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    // Starts at the graphic's own object, so a CanvasGroup beside it counts too.
    for (const GameObject* o = Owner(); o; o = o->Parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
    }
    return a;
}

}  // namespace engine
