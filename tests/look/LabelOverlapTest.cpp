// Every dialog laid out in every language: no label's ink runs over its card's edge, out of its
// button, onto a button it does not belong to, or onto another label.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/look/DrawnScreens.h"

namespace looktest {
namespace {

std::string Where(const engine::ScreenRect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.w)) + "x" + std::to_string(int(r.h));
}

std::string PathOf(engine::GameObject* o) {
    std::string p;
    for (; o; o = o->Parent()) p = "/" + o->Name() + p;
    return p;
}

constexpr float kGap = 4;
// A button on the same line as a label needs more room: closer than this, its ink reads as if it
// ran on into the button.
constexpr float kSideGap = 32;

engine::ScreenRect Grown(const engine::ScreenRect& r, float by, float byY) {
    return {r.x - by, r.y - byY, r.w + 2 * by, r.h + 2 * byY};
}
engine::ScreenRect Grown(const engine::ScreenRect& r, float by) {
    return Grown(r, by, by);
}

engine::Button* ButtonAbove(engine::GameObject* o, engine::GameObject* stop) {
    for (; o && o != stop; o = o->Parent()) {
        if (auto* b = o->GetComponent<engine::Button>()) return b;
    }
    return nullptr;
}

class LabelOverlapTest : public DrawnScreensTest {
protected:
    // Opens the dialog whose card is `window` alone on the screen, and checks its labels.
    // Returns how many labels it inked (none when something covers the dialog on this screen).
    int CheckDialog(engine::GameObject* window) {
        std::vector<std::pair<engine::GameObject*, bool>> was;
        for (engine::GameObject* o = window; o; o = o->Parent()) {
            was.push_back({o, o->ActiveSelf()});
            o->SetActive(true);
        }
        run->Wait(1);  // the card has scaled in
        window->SetLocalScale(engine::Vector3::One());
        std::vector<std::pair<engine::CanvasGroup*, float>> faded;
        for (engine::GameObject* o = window; o; o = o->Parent()) {
            if (auto* g = o->GetComponent<engine::CanvasGroup>()) {
                faded.push_back({g, g->alpha});
                g->alpha = 1;
            }
        }
        const std::vector<uint32_t> drawn = Draw();
        const engine::ScreenRect card = engine::RectTransform::Of(window)->Screen();

        struct Label {
            engine::Text* text;
            engine::ScreenRect ink;
            engine::Button* button;
        };
        std::vector<Label> labels;
        std::vector<engine::Button*> buttons;
        window->Visit(
            [&](engine::GameObject& o) {
                if (!o.ActiveInHierarchy()) return;
                if (auto* b = o.GetComponent<engine::Button>(); b && b->IsActiveAndEnabled())
                    buttons.push_back(b);
                auto* t = o.GetComponent<engine::Text>();
                if (!t || !t->IsActiveAndEnabled() || t->text.empty()) return;
                labels.push_back({t, InkOf(t, drawn), ButtonAbove(&o, window->Parent())});
            },
            false);
        int inked = 0;
        for (const Label& l : labels) {
            // A label hidden behind another element inks nothing: it cannot touch anything.
            if (l.ink.w <= 0) continue;
            ++inked;
            const std::string name =
                PathOf(l.text->Owner()) + " \"" + l.text->text + "\" at " + Where(l.ink);
            // Ink closer than this to another element looks as if it touched it.
            const engine::ScreenRect near = Grown(l.ink, kGap);
            const engine::ScreenRect beside = Grown(l.ink, kSideGap, kGap);
            EXPECT_TRUE(Within(near, card)) << name << " touches its card's edge " << Where(card);
            if (l.button) {
                engine::ScreenRect b = engine::RectTransform::Of(l.button->Owner())->Screen();
                EXPECT_TRUE(Within(l.ink, b)) << name << " leaves its button " << Where(b);
            }
            for (engine::Button* b : buttons) {
                if (b == l.button) continue;
                engine::ScreenRect r = engine::RectTransform::Of(b->Owner())->Screen();
                EXPECT_FALSE(Overlap(beside, r))
                    << name << " runs onto the button " << PathOf(b->Owner()) << " " << Where(r);
            }
            for (const Label& other : labels) {
                if (&other == &l) continue;
                EXPECT_FALSE(Overlap(near, other.ink))
                    << name << " touches \"" << other.text->text << "\" at " << Where(other.ink);
            }
        }
        for (auto& [g, alpha] : faded) g->alpha = alpha;
        for (auto it = was.rbegin(); it != was.rend(); ++it) it->first->SetActive(it->second);
        run->Wait(0.5);
        return inked;
    }
};

TEST_F(LabelOverlapTest, NoLabelOfADialogTouchesANeighbourInAnyLanguage) {
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(Translation::language[size_t(L)]);
        StartDrawn();
        WriteSave([&](SaveValue& s) { s.lanindex = L; });
        StartDrawn();
        WaitForList();
        std::vector<engine::GameObject*> windows;
        for (int k = 1;; ++k) {
            engine::GameObject* w = run->Find("name=Window#" + std::to_string(k));
            if (!w) break;
            windows.push_back(w);
        }
        ASSERT_GE(windows.size(), 5u) << "the dialogs of the list and the play screen";
        // The list's dialogs on the list, the play screen's over the play screen.
        std::vector<engine::GameObject*> covered;
        for (engine::GameObject* w : windows) {
            SCOPED_TRACE(PathOf(w));
            if (CheckDialog(w) == 0) covered.push_back(w);
        }
        engine::Vector2 first =
            engine::RectTransform::Of(LevelButton(0)->Owner())->Screen().Center();
        run->TapAt(first.x, first.y);
        run->Wait(2);
        ASSERT_TRUE(run->Tap("name=OkButton"));
        run->Wait(1);
        for (engine::GameObject* w : covered) {
            SCOPED_TRACE(PathOf(w));
            EXPECT_GT(CheckDialog(w), 0) << "the dialog drew no label";
        }
    }
}

}  // namespace
}  // namespace looktest
