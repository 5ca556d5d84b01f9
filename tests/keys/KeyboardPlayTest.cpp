// Playing without a mouse on the real screens: the focus goes only where a tap could go (the
// dialog's buttons while one is open), the arrows pick the neighbour that way, Enter clicks, the
// pointer hides the focus, Enter with no focus shown presses the main button of the dialog on top,
// and typed letters pick the tiles that spell them while Backspace takes the last one back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::KeyboardFocus;

class KeyboardPlayTest : public screenstest::ScreensTest {
protected:
    // The first level opened straight away, as --level 0 does; its rules dialog is up.
    void OpenFirstLevel() {
        StartGame();
        LevelDirectStart::requestedLevel = 0;
        ASSERT_TRUE(run->LoadScene(1));
        run->Wait(2);
    }
    engine::Button* Focused() { return KeyboardFocus::Focused(run->Scenes()); }
    std::string FocusedName() {
        engine::Button* b = Focused();
        return b ? b->Owner()->Name() : "<none>";
    }
    engine::Vector2 FocusedCentre() {
        return engine::RectTransform::Of(Focused()->Owner())->Screen().Center();
    }
    void Key(const char* name) { ASSERT_TRUE(run->Key(name)) << name; }
    // Whether the rules dialog's OK (one of the screen's OK buttons) is up.
    bool RulesOpen() {
        for (int i = 1; i <= 8; ++i) {
            engine::GameObject* o = run->Find("name=OkButton#" + std::to_string(i));
            if (o && o->ActiveInHierarchy()) return true;
        }
        return false;
    }
    // Types the letters of the first word of the stage in play that is still open.
    void SpellByKeys() {
        const auto& words = Board()->textingame;
        for (int i = Logic()->etap; i < Logic()->etap + 4; ++i) {
            if (words.at(size_t(i)) == CreateButtonWithText::kSolvedMarker) continue;
            for (char c : engine::Utf16ToUtf8(engine::ToUpper(words[size_t(i)]))) {
                if (c >= 'A' && c <= 'Z') Key(std::string(1, c).c_str());
            }
            return;
        }
        FAIL() << "no open word in the stage";
    }
    bool IsOpen(const char* panel) {
        engine::GameObject* o = run->Find(std::string("name=") + panel);
        return o && o->ActiveInHierarchy();
    }
};

TEST_F(KeyboardPlayTest, TheFocusStaysOnTheOpenDialogAndEnterClicks) {
    OpenFirstLevel();
    ASSERT_TRUE(RulesOpen());
    EXPECT_FALSE(KeyboardFocus::FocusRect()) << "no focus is shown before a key asks for it";
    Key("Down");
    EXPECT_EQ(FocusedName(), "OkButton");
    // The tiles and the top bar lie under the dialog: the focus does not go there.
    for (const char* k : {"Tab", "Up", "Left", "Right", "Down", "Tab"}) {
        Key(k);
        EXPECT_EQ(FocusedName(), "OkButton") << k;
    }
    ASSERT_TRUE(KeyboardFocus::FocusRect());
    Key("Return");
    run->Wait(1);
    EXPECT_FALSE(RulesOpen());
    // The button it was on is gone: the focus shows again only when asked, on a reachable one.
    EXPECT_FALSE(KeyboardFocus::FocusRect());
    Key("Tab");
    ASSERT_NE(Focused(), nullptr);
    engine::Vector2 c = FocusedCentre();
    EXPECT_EQ(engine::EventSystem::ButtonAt(run->Scenes(), c), Focused());
}

// The main button is the one that moves on: never one that spends coins, erases the progress or
// sends the player off to the store page.
TEST_F(KeyboardPlayTest, EnterWithNoFocusPressesTheMainButtonOfTheDialogOnTop) {
    UseSettings(kLinkSettings);
    OpenFirstLevel();
    ASSERT_TRUE(RulesOpen());
    Key("Return");
    run->Wait(1);
    ASSERT_FALSE(RulesOpen());
    const int coins = Saved().coins;
    ASSERT_GT(coins, 0) << "enough for a hint, so that a wrong press would show";
    struct Case {
        const char* opener;
        const char* panel;
        const char* key;
    } cases[] = {{"name=HintButton", "HintPanel", "Return"},
                 {"name=CoinsButton", "PurchasePanel", "Space"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(run->Tap(c.opener));
        run->Wait(0.5);
        ASSERT_TRUE(IsOpen(c.panel));
        Key(c.key);
        run->Wait(0.5);
        EXPECT_FALSE(IsOpen(c.panel));
    }
    EXPECT_EQ(Saved().coins, coins);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");

    // The level's last word: the rate dialog opens over the level-completed one.
    WriteSave([](SaveValue& s) {
        s.indexSolvedWords[0].Clear();
        for (int w = 0; w < 19; ++w) s.indexSolvedWords[0].Add(w);
        s.etap[0] = 16;
    });
    ASSERT_TRUE(run->LoadScene(1));
    run->Wait(2);
    Key("Return");
    run->Wait(1);
    ASSERT_FALSE(RulesOpen());
    SpellWord(19);
    run->Wait(0.5);
    ASSERT_TRUE(IsOpen("RatePanel"));
    ASSERT_TRUE(IsOpen("LevelComletedPanel"));
    // The first key puts the focus on the main button, not on the first one in reading order.
    Key("Tab");
    EXPECT_EQ(FocusedName(), "LaterButton");
    Key("Return");
    run->Wait(0.5);
    EXPECT_FALSE(IsOpen("RatePanel"));
    EXPECT_FALSE(Saved().rate);
    ASSERT_TRUE(IsOpen("LevelComletedPanel"));
    Key("Return");
    run->Wait(0.5);
    EXPECT_FALSE(IsOpen("LevelComletedPanel"));
    EXPECT_TRUE(ListOnScreen());

    // Enter on the reset dialog keeps the progress.
    WriteSave([](SaveValue& s) { s.progress_ended_levels[0] = GameSettings::Get().indexLevel; });
    LevelDirectStart::requestedLevel = -1;
    ASSERT_TRUE(run->LoadScene(1));
    WaitForList();
    ASSERT_TRUE(run->Tap("name=ResetButton"));
    run->Wait(0.5);
    ASSERT_TRUE(IsOpen("ResetProgressPanel"));
    Key("Return");
    run->Wait(0.5);
    EXPECT_FALSE(IsOpen("ResetProgressPanel"));
    EXPECT_EQ(Saved().progress_ended_levels[0], GameSettings::Get().indexLevel);
}

// A dialog closed, the focus is where the player left it: on the button that opened the dialog,
// whether that was opened by a key or a tap, and closed with the focus shown or by a bare Enter.
TEST_F(KeyboardPlayTest, WhenADialogClosesTheFocusGoesBackToTheButtonThatOpenedIt) {
    OpenFirstLevel();
    Key("Return");
    run->Wait(1);
    ASSERT_FALSE(RulesOpen());
    struct Case {
        const char* opener;
        const char* panel;
        bool byKey;        // the opener is focused and pressed with Enter, else tapped
        bool focusInside;  // an arrow shows the focus in the dialog before Enter closes it
    } cases[] = {{"HintButton", "HintPanel", true, true},
                 {"HintButton", "HintPanel", true, false},
                 {"CoinsButton", "PurchasePanel", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (c.byKey ? " by key" : " tapped") +
                     (c.focusInside ? ", focus in the dialog" : ", a bare Enter"));
        if (c.byKey) {
            Key("Tab");
            for (int i = 0; i < 40 && FocusedName() != c.opener; ++i) Key("Tab");
            ASSERT_EQ(FocusedName(), c.opener);
            Key("Return");
        } else {
            ASSERT_TRUE(run->Tap(std::string("name=") + c.opener));
        }
        run->Wait(0.5);
        ASSERT_TRUE(IsOpen(c.panel));
        if (c.focusInside) {
            Key("Down");
            ASSERT_NE(Focused(), nullptr);
            EXPECT_NE(FocusedName(), c.opener) << "the opener lies under the dialog";
        }
        Key("Return");
        run->Wait(0.5);
        ASSERT_FALSE(IsOpen(c.panel));
        if (c.focusInside) {
            EXPECT_EQ(FocusedName(), c.opener) << "the ring is back on it at once";
            EXPECT_TRUE(KeyboardFocus::FocusRect());
        } else {
            EXPECT_FALSE(KeyboardFocus::FocusRect()) << "no focus was shown";
            Key("Down");
            EXPECT_EQ(FocusedName(), c.opener) << "the first key shows it there";
        }
        run->TapAt(5, 640);  // the pointer hides the focus for the next case
    }
}

TEST_F(KeyboardPlayTest, ShiftTabWalksTheWholeTabCycleBackwards) {
    StartGame();
    // Tab round the language screen once, back to where it started (through the wrap at the end).
    Key("Tab");
    ASSERT_NE(Focused(), nullptr);
    std::vector<engine::Button*> cycle{Focused()};
    for (int i = 0; i < 100; ++i) {
        Key("Tab");
        if (Focused() == cycle.front()) break;
        cycle.push_back(Focused());
    }
    ASSERT_EQ(Focused(), cycle.front()) << "Tab came back round";
    ASSERT_GT(cycle.size(), 3u);
    // Shift+Tab meets the same buttons in the opposite order, wrapping from the first to the last.
    const size_t n = cycle.size();
    for (size_t k = 1; k <= n; ++k) {
        Key("Shift+Tab");
        EXPECT_EQ(Focused(), cycle[(n - k) % n]) << "step back " << k;
    }
}

TEST_F(KeyboardPlayTest, ArrowsMoveToTheNeighbourThatWayAndThePointerHidesTheFocus) {
    OpenFirstLevel();
    Key("Down");
    Key("Return");
    run->Wait(1);
    // Down from the top bar reaches the tile grid in a few steps; then along its rows and columns.
    for (int i = 0; i < 8 && FocusedName() != "Buttontext"; ++i) Key("Down");
    ASSERT_EQ(FocusedName(), "Buttontext");
    struct Step {
        const char* key;
        float dx, dy;  // the sign the centre moves by, 0 for staying in the row or column
    } steps[] = {{"Right", 1, 0}, {"Down", 0, 1}, {"Left", -1, 0}, {"Up", 0, -1}};
    for (const Step& s : steps) {
        engine::Vector2 before = FocusedCentre();
        Key(s.key);
        engine::Vector2 after = FocusedCentre();
        EXPECT_EQ(after.x > before.x, s.dx > 0) << s.key;
        EXPECT_EQ(after.x < before.x, s.dx < 0) << s.key;
        EXPECT_EQ(after.y > before.y, s.dy > 0) << s.key;
        EXPECT_EQ(after.y < before.y, s.dy < 0) << s.key;
    }
    // Space clicks as Enter does: the focused tile is selected.
    std::string tile = run->TextOf("name=fildWords").value_or("?");
    Key("Space");
    EXPECT_NE(run->TextOf("name=fildWords").value_or("?"), tile);

    run->TapAt(5, 640);
    EXPECT_FALSE(KeyboardFocus::FocusRect());
}

TEST_F(KeyboardPlayTest, TypedLettersPickTilesAndBackspaceTakesTheLastBack) {
    OpenFirstLevel();
    // Under the rules dialog the letters reach no tile.
    Key("B");
    Key("A");
    EXPECT_EQ(TextOf("name=fildWords"), "");
    // No button shows the focus: Enter presses the dialog's main button, its OK.
    EXPECT_FALSE(KeyboardFocus::FocusRect());
    Key("Return");
    run->Wait(1);
    EXPECT_FALSE(RulesOpen());

    struct Case {
        std::vector<const char*> keys;
        std::string spelled;
    } cases[] = {
        {{"B"}, ""},            // half a tile: it waits for the next letter
        {{"A"}, "BA"},          // BA
        {{"N", "A"}, "BANA"},   // NA
        {{"Backspace"}, "BA"},  // the last tile back
        {{"Q"}, "BA"},          // no tile starts with it
        {{"N", "A"}, "BANA"},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) Key(k);
        EXPECT_EQ(TextOf("name=fildWords"), c.spelled) << c.keys.front();
    }
    Key("N");
    Key("A");
    run->Frames(1);
    EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
    // The next word goes on at once, while the found word's tiles still fade out: 0.2 s later,
    // before the board is topped up. A one-letter tile that ends a word is taken at once, though
    // "EE" starts with it too.
    run->Wait(0.2);
    for (const char* k : {"A", "P", "P", "L", "E"}) Key(k);
    run->Frames(1);
    EXPECT_EQ(TextOf("name=progresText"), "2 - 20");
    // And while the board reshuffles after the top-up, which takes a tenth of a second a tile.
    run->Wait(0.6);
    SpellByKeys();
    run->Frames(1);
    EXPECT_EQ(TextOf("name=progresText"), "3 - 20");
}

}  // namespace
