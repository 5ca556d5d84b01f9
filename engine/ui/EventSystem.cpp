#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

struct PressState {
    bool down = false;
    bool dragging = false;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    Slider* slider = nullptr;
    Vector2 downAt, last;
    // The hierarchy's ReshapeVersion when the three above were last known alive: nothing has
    // been freed while it holds, so they need no search.
    uint64_t checkedAt = 0;
};
PressState g_press;
Button* g_clicked = nullptr;  // since the last TakeClicked

struct Hit {
    Graphic* graphic = nullptr;  // the top-most raycast target under the point that taps reach
    Button* button = nullptr;    // the button it reaches, if any
    // The top-most raycast target under the point, also one on a button that cannot be tapped:
    // a row that cannot be opened still lies in its list, and drags and the wheel scroll it.
    Graphic* under = nullptr;
};

Button* ButtonAbove(GameObject* o) {
    for (; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    }
    return nullptr;
}

Hit Raycast(const std::vector<DrawItem>& items, Vector2 p) {
    Hit hit;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || it->raycastBlocked) continue;
        if (!it->rect.Contains(p) || !it->clip.Contains(p)) continue;
        if (!hit.under) hit.under = it->graphic;
        Button* b = ButtonAbove(it->graphic->Owner());
        // A button that cannot be tapped is not there for the pointer.
        if (b && !b->interactable) continue;
        hit.graphic = it->graphic;
        hit.button = b;
        break;
    }
    return hit;
}

Hit Raycast(SceneManager& scenes, Vector2 p) {
    static thread_local std::vector<DrawItem> items;
    DrawList::Collect(scenes, items);
    return Raycast(items, p);
}

ScrollView* ScrollUnder(const Hit& hit) {
    return hit.under ? hit.under->Owner()->GetComponentInParent<ScrollView>() : nullptr;
}

// Whether a component pointer kept across frames still belongs to a live object.
template <class T>
bool Alive(SceneManager& scenes, T* c) {
    if (!c) return false;
    bool found = false;
    scenes.VisitAll([&](GameObject& o) {
        if (found || o.IsDestroyed()) return;
        for (const auto& k : o.Components()) {
            if (k.get() == c) found = true;
        }
    });
    return found;
}

// Drops what the press holds that was freed since it was last checked. Only a frame in which
// something was freed or moved searches the scene; a drag over a long list does not.
void CheckPress(SceneManager& scenes) {
    if (g_press.checkedAt == GameObject::ReshapeVersion()) return;
    if (!Alive(scenes, g_press.button)) g_press.button = nullptr;
    if (!Alive(scenes, g_press.scroll)) g_press.scroll = nullptr;
    if (!Alive(scenes, g_press.slider)) g_press.slider = nullptr;
    g_press.checkedAt = GameObject::ReshapeVersion();
}

void SetSliderFromPoint(Slider* s, Vector2 p) {
    auto* rt = s->Owner()->GetComponent<RectTransform>();
    if (!rt) return;
    ScreenRect r = rt->Screen();
    if (r.w <= 0) return;
    float f = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
    s->SetValue(Lerp(s->minValue, s->maxValue, f));
}

// How far a pointer may wander between press and release and still be a tap where it went down.
constexpr float kTapSlop = 12;

// Whether the release of a press on `b` clicks it. On the button, it does. A tap that stays where
// it went down is the button's too when the button itself moved away meanwhile (the board
// reshuffling under a finger): the player meant what was drawn under the finger as it landed,
// and the button must still be there for a tap, not covered by what opened since.
bool Clicks(SceneManager& scenes, Button* b, Vector2 up) {
    // The press was checked at the top of this event: `b` is alive when set.
    if (!b || g_press.dragging) return false;
    if (Raycast(scenes, up).button == b) return true;
    if (std::hypot(up.x - g_press.downAt.x, up.y - g_press.downAt.y) > kTapSlop) return false;
    auto* rt = b->Owner()->GetComponent<RectTransform>();
    return rt && Raycast(scenes, rt->Screen().Center()).button == b;
}

void Release(SceneManager& scenes) {
    CheckPress(scenes);
    if (g_press.button) g_press.button->SetPressed(false);
    g_press = PressState{};
}

}  // namespace

Graphic* EventSystem::RaycastGraphic(SceneManager& scenes, Vector2 point) {
    return Raycast(scenes, point).graphic;
}

Button* EventSystem::ButtonAt(SceneManager& scenes, Vector2 point) {
    return Raycast(scenes, point).button;
}

Graphic* EventSystem::RaycastGraphic(const std::vector<DrawItem>& items, Vector2 point) {
    return Raycast(items, point).graphic;
}

Button* EventSystem::ButtonAt(const std::vector<DrawItem>& items, Vector2 point) {
    return Raycast(items, point).button;
}

void EventSystem::Process(SceneManager& scenes, const std::vector<PointerEvent>& events) {
    LayoutGroup::ApplyAll(scenes);
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEvent::Type::Down: {
                Release(scenes);
                Hit hit = Raycast(scenes, e.position);
                g_press.down = true;
                g_press.downAt = g_press.last = e.position;
                g_press.button = hit.button;
                g_press.scroll = ScrollUnder(hit);
                if (hit.graphic) {
                    Slider* s = hit.graphic->Owner()->GetComponentInParent<Slider>();
                    if (s && s->interactable) {
                        g_press.slider = s;
                        SetSliderFromPoint(s, e.position);
                    }
                }
                if (g_press.button) g_press.button->SetPressed(true);
                g_press.checkedAt = GameObject::ReshapeVersion();
                break;
            }
            case PointerEvent::Type::Move:
            case PointerEvent::Type::Up: {
                if (!g_press.down) break;
                CheckPress(scenes);
                if (g_press.slider) {
                    SetSliderFromPoint(g_press.slider, e.position);
                } else if (g_press.scroll) {
                    if (!g_press.dragging && std::fabs(e.position.y - g_press.downAt.y) >
                                                 g_press.scroll->dragThreshold) {
                        // A drag scrolls; the button it started on is not clicked.
                        g_press.dragging = true;
                        if (g_press.button) g_press.button->SetPressed(false);
                        g_press.button = nullptr;
                        // The list follows the pointer from where it was pressed, so the rows
                        // stay under the finger.
                        g_press.last = g_press.downAt;
                    }
                    if (g_press.dragging) g_press.scroll->ScrollBy(g_press.last.y - e.position.y);
                }
                g_press.last = e.position;
                if (e.type == PointerEvent::Type::Up) {
                    Button* b = g_press.button;
                    bool click = Clicks(scenes, b, e.position);
                    Release(scenes);
                    if (click) {
                        g_clicked = b;
                        b->Click();
                    }
                }
                break;
            }
            case PointerEvent::Type::Wheel: {
                ScrollView* sv = ScrollUnder(Raycast(scenes, e.position));
                if (sv) sv->ScrollBy(-e.wheel * sv->WheelStep());
                break;
            }
        }
    }
}

Button* EventSystem::TakeClicked() {
    return std::exchange(g_clicked, nullptr);
}

void EventSystem::Reset() {
    g_press = PressState{};
    g_clicked = nullptr;
}

}  // namespace engine
