// The level scene started straight on its list, with the player's record as a test wants it, and
// the pointer moves a player makes on the list.
#pragma once

#include <functional>

#include "engine/ui/ScrollView.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {

class LevelListTest : public ScreensTest {
protected:
    // Starts straight in the level scene in `language`, with `change` applied to the record.
    void StartInLevelScene(int language, const std::function<void(SaveValue&)>& change = {}) {
        StartGame();
        WriteSave([&](SaveValue& s) {
            s.lanindex = language;
            if (change) change(s);
        });
        StartGame();
        ASSERT_EQ(Scene(), 1);
        WaitForList();
    }

    // Plays the open level up to its last word by the record, then spells that word with taps.
    void FinishLevelByTaps() {
        int L = Translation::languageindex;
        WriteSave([&](SaveValue& s) {
            s.indexSolvedWords[size_t(L)].Clear();
            for (int w = 0; w < 19; ++w) s.indexSolvedWords[size_t(L)].Add(w);
            s.etap[size_t(L)] = 16;
        });
    }

    void TapPlayable() {
        int P = Saved().progress_ended_levels[size_t(Translation::languageindex)];
        engine::GameObject* button = List()->levels.at(size_t(P));
        engine::Vector2 c = engine::RectTransform::Of(button)->Screen().Center();
        // The list scrolls: the wheel brings the button into view first, as a player would.
        engine::ScreenRect view = engine::RectTransform::Of(List()->Tlevel->Parent())->Screen();
        for (int i = 0; i < 40 && (c.y < view.y + 80 || c.y > view.y + view.h - 80); ++i) {
            run->Wheel(c.y > view.y + view.h / 2 ? 1 : -1, view.Center().x, view.Center().y);
            c = engine::RectTransform::Of(button)->Screen().Center();
        }
        run->Click(c.x, c.y);
    }

    engine::ScrollView* ListScroll() {
        return List()->Tlevel->Parent()->GetComponent<engine::ScrollView>();
    }
    engine::Vector2 RowCentre(int i) {
        return engine::RectTransform::Of(List()->levels.at(size_t(i)))->Screen().Center();
    }
    // Halfway between row i and the next one, where no row is.
    engine::Vector2 GapBelow(int i) {
        engine::ScreenRect a = engine::RectTransform::Of(List()->levels.at(size_t(i)))->Screen();
        engine::ScreenRect b =
            engine::RectTransform::Of(List()->levels.at(size_t(i + 1)))->Screen();
        return {a.Center().x, (a.y + a.h + b.y) / 2};
    }
};

}  // namespace screenstest
