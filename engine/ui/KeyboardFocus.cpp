#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// A button whose click took it out of reach (it opened a dialog over itself), to take the focus
// back once it can be reached again. The scene tells a button of an earlier scene whose address
// a new one happens to reuse.
struct Opener {
    Button* button;  // compared, never followed
    const Scene* scene;
};
constexpr size_t kMaxOpeners = 8;

struct FocusState {
    Button* button = nullptr;  // compared, never followed, until found among the live ones
    bool shown = false;
    std::optional<ScreenRect> rect;
    std::vector<Opener> openers;  // the latest last
    // The hierarchy's ReshapeVersion when `button` was last found alive: nothing was freed while
    // it holds, so the button may be followed.
    uint64_t foundAt = 0;
};
FocusState g_focus;

struct Target {
    Button* button;
    ScreenRect rect;
    ScrollView* scroll;  // the list it sits in, if any: it may lie outside the list's view
};

ScrollView* ListOf(GameObject* o) {
    for (o = o ? o->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->content && sv->Enabled()) return sv;
    }
    return nullptr;
}

bool Inside(GameObject* o, GameObject* ancestor) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// Whether a tap could reach `b` now, as Targets counts it (over `items`); its rectangle in `rect`.
bool Reachable(const std::vector<DrawItem>& items, Button* b, ScreenRect& rect) {
    if (!b->interactable || !b->takesFocus || !b->IsActiveAndEnabled()) return false;
    auto* rt = b->Owner()->GetComponent<RectTransform>();
    if (!rt) return false;
    rect = rt->Screen();
    if (rect.w <= 1 || rect.h <= 1) return false;
    if (EventSystem::ButtonAt(items, rect.Center()) == b) return true;
    ScrollView* list = ListOf(b->Owner());
    if (!list) return false;
    ScreenRect view = RectTransform::Of(list->Owner())->Screen();
    Graphic* g = EventSystem::RaycastGraphic(items, view.Center());
    return g && Inside(g->Owner(), list->Owner());
}

// Every button a tap could reach now, in drawing order. A button of a list counts when the list
// itself can be reached, also while the row is scrolled out of view.
std::vector<Target> Targets(SceneManager& scenes) {
    LayoutGroup::ApplyAll(scenes);
    std::vector<DrawItem> items;
    DrawList::Collect(scenes, items, DrawList::Rows::All);
    std::vector<Target> out;
    auto seen = [&](Button* b) {
        return std::any_of(out.begin(), out.end(), [b](const Target& t) { return t.button == b; });
    };
    for (const DrawItem& item : items) {
        GameObject* o = item.graphic->Owner();
        Button* b = nullptr;
        for (GameObject* p = o; p && !b; p = p->Parent()) {
            if (auto* c = p->GetComponent<Button>(); c && c->Enabled()) b = c;
        }
        ScreenRect r;
        if (!b || seen(b) || !Reachable(items, b, r)) continue;
        out.push_back({b, r, ListOf(b->Owner())});
    }
    return out;
}

const Target* Find(const std::vector<Target>& targets, Button* b) {
    for (const Target& t : targets) {
        if (t.button == b) return &t;
    }
    return nullptr;
}

// The main button of the top-most dialog: the last one drawn of those a tap could reach.
const Target* DefaultOf(const std::vector<Target>& targets) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->button->isDefault) return &*it;
    }
    return nullptr;
}

// The next button in reading order (rows top to bottom, then left to right), wrapping around;
// `back`: the one before it instead.
const Target* NextInReadingOrder(const std::vector<Target>& targets, const Target* from,
                                 bool back = false) {
    std::vector<const Target*> order;
    for (const Target& t : targets) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const Target* a, const Target* b) {
        float ay = a->rect.Center().y, by = b->rect.Center().y;
        if (std::fabs(ay - by) > std::min(a->rect.h, b->rect.h) / 2) return ay < by;
        return a->rect.Center().x < b->rect.Center().x;
    });
    if (order.empty()) return nullptr;
    if (back) std::reverse(order.begin(), order.end());
    if (!from) return order.front();
    auto it = std::find(order.begin(), order.end(), from);
    return it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1);
}

// The nearest button whose centre lies in direction (dx, dy) from the focused one, counting
// distance across the direction double, so that a row or column goes before a diagonal.
const Target* Nearest(const std::vector<Target>& targets, const Target* from, float dx, float dy) {
    if (!from) return NextInReadingOrder(targets, nullptr);
    Vector2 c = from->rect.Center();
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
        if (&t == from) continue;
        Vector2 d{t.rect.Center().x - c.x, t.rect.Center().y - c.y};
        float along = d.x * dx + d.y * dy;
        float across = std::fabs(d.x * dy - d.y * dx);
        if (along <= 1) continue;
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    return best ? best : from;
}

// A focused row of a list is scrolled into its view, as a player would scroll to it.
void ShowInList(SceneManager& scenes, const Target& t) {
    if (!t.scroll) return;
    ScreenRect view = RectTransform::Of(t.scroll->Owner())->Screen();
    if (t.rect.y < view.y) {
        t.scroll->ScrollBy(t.rect.y - view.y);
    } else if (t.rect.y + t.rect.h > view.y + view.h) {
        t.scroll->ScrollBy(t.rect.y + t.rect.h - (view.y + view.h));
    }
    LayoutGroup::ApplyAll(scenes);
}

// Whether something drawn over `b` that is not part of it nor of what holds it takes the taps at
// its middle: a dialog opened over it. A found tile that no longer takes taps is not covered, nor
// a button moved off the screen.
bool Covered(SceneManager& scenes, Button* b) {
    auto* rt = b->Owner()->GetComponent<RectTransform>();
    if (!rt || !b->IsActiveAndEnabled()) return false;
    Graphic* top = EventSystem::RaycastGraphic(scenes, rt->Screen().Center());
    return top && !Inside(top->Owner(), b->Owner()) && !Inside(b->Owner(), top->Owner());
}

// After a click on `b` (by key or pointer): when the click put a dialog over it, the focus will
// come back to it once that closes. One look under the button's middle, so that a tap costs
// no more than that.
void NoteClick(SceneManager& scenes, Button* b) {
    if (!b || !Covered(scenes, b)) return;
    std::erase_if(g_focus.openers, [b](const Opener& o) { return o.button == b; });
    g_focus.openers.push_back({b, scenes.ActiveScene()});
    if (g_focus.openers.size() > kMaxOpeners) g_focus.openers.erase(g_focus.openers.begin());
}

// The focused button is out of reach (its dialog closed): the latest opener that can be reached
// again takes the focus, and it and those opened after it are done with.
const Target* BackToOpener(SceneManager& scenes, const std::vector<Target>& targets) {
    const Scene* scene = scenes.ActiveScene();
    std::erase_if(g_focus.openers, [scene](const Opener& o) { return o.scene != scene; });
    for (size_t i = g_focus.openers.size(); i-- > 0;) {
        if (const Target* t = Find(targets, g_focus.openers[i].button)) {
            g_focus.openers.resize(i);
            g_focus.button = t->button;
            return t;
        }
    }
    return nullptr;
}

}  // namespace

void KeyboardFocus::Process(SceneManager& scenes, bool pointerUsed) {
    if (pointerUsed) g_focus.shown = false;
    // A tap that opens a dialog makes its button the one the focus comes back to, as a key's does.
    if (Button* tapped = EventSystem::TakeClicked()) NoteClick(scenes, tapped);
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    float dx = 0, dy = 0;
    if (Input::GetKeyDown(KeyCode::Up)) dy = -1;
    if (Input::GetKeyDown(KeyCode::Down)) dy = 1;
    if (Input::GetKeyDown(KeyCode::Left)) dx = -1;
    if (Input::GetKeyDown(KeyCode::Right)) dx = 1;
    const bool move = tab || dx != 0 || dy != 0;
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!move && !press && !g_focus.shown) {
        g_focus.rect.reset();
        return;
    }
    // A frame without a key only follows the focused button: a long list's every row need not be
    // walked for it.
    if (!move && !press && g_focus.button && g_focus.foundAt == GameObject::ReshapeVersion()) {
        static std::vector<DrawItem> items;
        DrawList::Collect(scenes, items);
        ScreenRect r;
        if (Reachable(items, g_focus.button, r)) {
            g_focus.rect = r;
            return;
        }
    }

    std::vector<Target> targets = Targets(scenes);
    const Target* at = Find(targets, g_focus.button);
    if (!at) at = BackToOpener(scenes, targets);
    if (move) {
        // The first key only shows where the focus is (or puts it on the main button, else on the
        // first one).
        const Target* start = at ? nullptr : DefaultOf(targets);
        const Target* to = !g_focus.shown && at ? at
                           : start              ? start
                           : tab ? NextInReadingOrder(targets, at, Input::GetKey(KeyCode::Shift))
                                 : Nearest(targets, at, dx, dy);
        g_focus.shown = to != nullptr;
        g_focus.button = to ? to->button : nullptr;
        if (to) {
            ShowInList(scenes, *to);
            targets = Targets(scenes);
            at = Find(targets, g_focus.button);
        }
    } else if (press) {
        // With no focus shown, Enter means the dialog's main button, as a desktop player expects.
        if (const Target* pressed = g_focus.shown && at ? at : DefaultOf(targets)) {
            Button* b = pressed->button;
            b->Click();
            // The click may have closed the dialog or changed the screen.
            targets = Targets(scenes);
            NoteClick(scenes, b);
            at = Find(targets, b);
        }
    }
    if (!at) g_focus.shown = false;
    g_focus.rect = g_focus.shown && at ? std::optional<ScreenRect>(at->rect) : std::nullopt;
    g_focus.foundAt = at ? GameObject::ReshapeVersion() : 0;
}

Button* KeyboardFocus::Focused(SceneManager& scenes) {
    if (!g_focus.shown) return nullptr;
    std::vector<Target> targets = Targets(scenes);
    const Target* at = Find(targets, g_focus.button);
    return at ? at->button : nullptr;
}

std::optional<ScreenRect> KeyboardFocus::FocusRect() {
    return g_focus.rect;
}

void KeyboardFocus::Reset() {
    g_focus = FocusState{};
}

}  // namespace engine
