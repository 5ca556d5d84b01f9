// The hints on the real play screen: a square, a word and the shuffle bought with the coins of
// the real save file, the marks on the tiles, the partly revealed rows and the word given away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "PlayFixture.h"
#include "Scripts/HintLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/HintPanelWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {

HintLogic* Hints(engine::GameRunner& run) {
    return run.Find("name=GameController")->GetComponent<HintLogic>();
}

std::vector<int> Items(const SaveValue::List& list) {
    return {list.Items().begin(), list.Items().end()};
}

const engine::Color kUnmarked{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

// The marked tiles of the board as "text:order", in child order; fails on a tile whose outline
// does not match its mark.
std::vector<std::string> Marks(GameObject* container) {
    std::vector<std::string> out;
    const engine::Color mark = Translation::borderImCol[size_t(Translation::colind)];
    for (GameObject* child : container->Children()) {
        auto* rec = child->GetComponent<PrefabComponents>();
        const std::string& order = rec->poriadokText->text;
        if (order.empty()) {
            EXPECT_NE(rec->bord->effectColor, mark) << rec->textBut->text;
            continue;
        }
        EXPECT_EQ(rec->bord->effectColor, mark) << rec->textBut->text;
        out.push_back(rec->textBut->text + ":" + order);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class HintTest : public PlayTest {
protected:
    std::vector<uint8_t> SaveBytes(const char* file = "save.atgame") {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    HintLogic* hints() { return Hints(*run); }

    // Through the dialog, as a player buys it.
    void Choose(const std::string& option) {
        std::string error;
        ASSERT_TRUE(run->Tap("name=HintButton", &error)) << error;
        run->Wait(0.5);
        ASSERT_TRUE(run->Tap("text=" + option, &error)) << error;
        run->Wait(0.5);
        EXPECT_FALSE(run->Find("name=HintPanel")->ActiveSelf()) << "a choice closes the dialog";
    }

    // Opens the sample level 1 (red, blue, green, yellow in its first stage) with `coins`.
    void OpenLevel1(int coins) {
        SaveValue record = Record();
        record.coins = coins;
        Open(1, record);
        run->Wait(2.5);
    }
};

// With the price in coins a hint is bought down to 0; one coin less opens the store and leaves
// the save, the rows and the tiles as they were.
TEST_F(HintTest, AHintCostsItsPriceAndTooFewCoinsOpenTheStoreInstead) {
    struct Case {
        const char* name;
        bool word;
        int coins;
        bool bought;
    };
    for (Case c : {Case{"square, exact price", false, 60, true},
                   Case{"square, one coin short", false, 59, false},
                   Case{"word, exact price", true, 180, true},
                   Case{"word, one coin short", true, 179, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveValue record = Record();
        record.coins = c.coins;
        Open(1, record);
        run->Wait(2.5);
        const std::vector<std::string> rowsBefore = RowTexts();
        GameObject* store = run->Find("name=PurchasePanel");
        ASSERT_NE(store, nullptr);
        ASSERT_FALSE(store->ActiveSelf());

        const std::vector<uint8_t> before = SaveBytes();
        HintLogic* hints = Hints(*run);
        if (c.word)
            hints->BgHint();
        else
            hints->SmallHint(false);

        SaveValue saved = Saved();
        EXPECT_EQ(store->ActiveSelf(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(saved.coins, 0);
            EXPECT_EQ(Text("name=coinsText"), "0");
            EXPECT_EQ(saved.smallhint[0].Count(), 1);
            // The reveal and the price went to the file in one write: the copy kept of the file
            // it replaced is the save from before the hint, not one with the reveal unpaid.
            EXPECT_EQ(SaveBytes("save.atgame.bak"), before);
            // The word given away is solved in the next frame, and pays its reward.
            run->Frames(1);
            EXPECT_NE(RowTexts(), rowsBefore);
            EXPECT_EQ(Saved().coins, c.word ? 3 : 0);
        } else {
            EXPECT_EQ(saved.coins, c.coins);
            EXPECT_EQ(Text("name=coinsText"), std::to_string(c.coins));
            EXPECT_EQ(saved.smallhint[0].Count(), 0);
            EXPECT_EQ(saved.bighint[0].Count(), 0);
            EXPECT_EQ(Items(saved.dopsmall[0]), std::vector<int>(20, 0));
            EXPECT_EQ(RowTexts(), rowsBefore);
            EXPECT_EQ(Translation::imageindex, -1);
        }
    }
}

// Three words of the stage spelled, the green one left: three squares reveal it slice by slice,
// the third gives it away and is charged, and the controller solves it with its reward.
TEST_F(HintTest, AThreeTileWordIsRevealedSquareBySquareAndSolvedOnTheThird) {
    OpenLevel1(1000);
    Spell(u"red");
    Spell(u"blue");
    Spell(u"yellow");
    run->Wait(1.5);
    ASSERT_EQ(Saved().coins, 1009);

    Choose("one square");
    EXPECT_EQ(Translation::imageindex, 2);
    EXPECT_EQ(RowTexts()[2], "G R ● ● ●");
    EXPECT_EQ(Marks(logic->panelfortiles), (std::vector<std::string>{"GR:1"}));
    SaveValue saved = Saved();
    EXPECT_EQ(saved.coins, 949);
    EXPECT_EQ(Text("name=coinsText"), "949");
    EXPECT_EQ(saved.dopsmall[0][2], 1);
    EXPECT_EQ(Items(saved.smallhint[0]), std::vector<int>{2});
    EXPECT_EQ(saved.bighint[0].Count(), 0);

    Choose("one square");
    EXPECT_EQ(RowTexts()[2], "G R E E ●");
    EXPECT_EQ(Marks(logic->panelfortiles), (std::vector<std::string>{"EE:2", "GR:1"}));
    EXPECT_EQ(Saved().dopsmall[0][2], 2);
    EXPECT_EQ(Items(Saved().smallhint[0]), std::vector<int>{2}) << "listed once";

    // The third square hands the word to the controller through the spelled-word label.
    hints()->SmallHint(false);
    EXPECT_EQ(Text("name=fildWords"), "GREEN");
    EXPECT_EQ(Marks(logic->panelfortiles), (std::vector<std::string>{"EE:2", "GR:1", "N:3"}));
    saved = Saved();
    EXPECT_EQ(saved.coins, 829);
    EXPECT_EQ(saved.dopsmall[0][2], -1);
    EXPECT_EQ(Items(saved.bighint[0]), std::vector<int>{2});

    run->Frames(1);
    EXPECT_EQ(RowTexts()[2], "G R E E N");
    EXPECT_EQ(Text("name=fildWords"), "");
    EXPECT_EQ(Saved().coins, 832);
    EXPECT_EQ(Items(Saved().indexSolvedWords[0]), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(Translation::imageindex, -1);
}

// A hint's mark must not rest on its colour, which a colour-blind player may not tell from the
// plain rim: a marked tile wears a dark badge with its number in its corner and a thicker ring,
// and these go again with the marks. Lightness is what every eye sees, so the drawn badge is
// checked by it.
TEST_F(HintTest, AMarkedTileShowsADarkNumberedBadgeAndAThickerRingNotJustAColour) {
    OpenLevel1(1000);
    auto lightness = [](uint32_t px) {
        return (0.2126f * float(px >> 24) + 0.7152f * float((px >> 16) & 255) +
                0.0722f * float((px >> 8) & 255)) /
               255.0f;
    };
    auto check = [&](const char* when) -> int {
        SCOPED_TRACE(when);
        std::string error;
        if (!run->Screenshot((dir / "marks.png").string(), &error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        const std::vector<uint32_t> px = run->Renderer()->Pixels();
        if (px.size() != 720u * 1280u) return -1;
        int marked = 0;
        for (GameObject* tile : ActiveTiles()) {
            auto* rec = tile->GetComponent<PrefabComponents>();
            const bool mark = !rec->poriadokText->text.empty();
            marked += mark;
            GameObject* badge = rec->poriadokText->Owner()->Parent();
            EXPECT_EQ(badge->ActiveSelf(), mark) << rec->textBut->text;
            EXPECT_EQ(rec->bord->effectDistance.x, mark ? 8 : 4) << rec->textBut->text;
            // Above the number on the badge, which stands out over the tile's top right corner:
            // without it, the gap between two rows of tiles lies there.
            const engine::ScreenRect r = engine::RectTransform::Of(badge)->Screen();
            const int x = int(r.x + r.w / 2), y = int(r.y + 5);
            const float l = lightness(px[size_t(y) * 720 + size_t(x)]);
            if (mark)
                EXPECT_LT(l, 0.25f) << rec->textBut->text << " has a dark badge";
            else
                EXPECT_GT(l, 0.5f) << rec->textBut->text << " has none";
        }
        return marked;
    };
    EXPECT_EQ(check("no hint yet"), 0);
    // Every word of the stage has two tiles or more: one square marks one tile.
    Choose("one square");
    EXPECT_EQ(check("a square of a word"), 1);
    // The word found, its tiles go; the rest carry no mark.
    Spell(board->textingame.at(size_t(Translation::imageindex)));
    run->Wait(1.5);
    EXPECT_EQ(check("the word found"), 0);
}

TEST_F(HintTest, AOneTileWordIsGivenAwayByItsFirstSquare) {
    OpenLevel1(500);
    StartWords({u"ox", u"cat", u"dog", u"emu"});
    run->Wait(2.5);
    for (const char16_t* w : {u"cat", u"dog", u"emu"}) Spell(w);
    run->Wait(1.5);

    hints()->SmallHint(false);
    EXPECT_EQ(Text("name=fildWords"), "OX");
    EXPECT_EQ(Marks(logic->panelfortiles), (std::vector<std::string>{"OX:1"}));
    SaveValue saved = Saved();
    EXPECT_EQ(saved.coins, 500 + 9 - 60);
    EXPECT_EQ(Items(saved.smallhint[0]), std::vector<int>{0});
    EXPECT_EQ(Items(saved.bighint[0]), std::vector<int>{0});
    run->Frames(1);
    EXPECT_EQ(RowTexts()[0], "O X");
    EXPECT_EQ(Saved().coins, 500 + 9 - 60 + 3);
}

// While a word is partly revealed every square goes to it, also after a found word has cleared
// the hint target and after a restart; a tap on its row shows its letters again for nothing.
TEST_F(HintTest, SquaresStayWithThePartlyRevealedWordAcrossFoundWordsAndARestart) {
    OpenLevel1(1000);
    Spell(u"red");
    Spell(u"blue");
    run->Wait(1.5);
    hints()->SmallHint(false);
    const int target = Translation::imageindex;
    ASSERT_TRUE(target == 2 || target == 3) << target;
    const std::u16string other = target == 2 ? u"yellow" : u"green";
    Spell(other);
    ASSERT_EQ(Translation::imageindex, -1);
    run->Wait(1.5);

    hints()->SmallHint(false);
    EXPECT_EQ(Translation::imageindex, target);
    EXPECT_EQ(Saved().dopsmall[0][target], 2);
    const std::string revealed = RowTexts()[size_t(target)];

    // The game starts again: the row comes back revealed, the tiles without marks.
    Translation::imageindex = -1;
    Open(1, Saved());
    run->Wait(2.5);
    EXPECT_EQ(RowTexts()[size_t(target)], revealed);
    EXPECT_TRUE(Marks(logic->panelfortiles).empty());

    const std::vector<uint8_t> before = SaveBytes();
    std::string error;
    ASSERT_TRUE(run->Tap("name=AnswerRow#" + std::to_string(target + 1), &error)) << error;
    EXPECT_EQ(Marks(logic->panelfortiles).size(), 2u);
    EXPECT_EQ(SaveBytes(), before) << "showing the reveal again is free and saves nothing";
    ASSERT_TRUE(run->Tap("name=AnswerRow#1", &error)) << error;
    EXPECT_EQ(Marks(logic->panelfortiles).size(), 2u) << "a solved row shows nothing";

    hints()->SmallHint(false);
    EXPECT_EQ(Marks(logic->panelfortiles).size(), 3u);
    EXPECT_EQ(Text("name=fildWords"), engine::Utf16ToUtf8(engine::ToUpper(WordsOf(1)[target])));
    run->Frames(1);
    EXPECT_EQ(logic->countguess, 4);
    EXPECT_EQ(Saved().coins, 1000 + 4 * 3 - 3 * 60);
}

// A target left by a level of another language (the language was changed without a restart)
// and a stray entry of a hand-made save for a word of another stage do not take the squares away
// from the word partly revealed on show.
TEST_F(HintTest, SquaresGoToThePartlyRevealedWordOnShowWhateverElseIsRemembered) {
    SaveValue record = Record();
    record.coins = 1000;
    record.etap[0] = 4;
    for (int w = 0; w < 4; ++w) {
        record.indexSolvedWords[0].Add(w);
        record.dopsmall[0].Set(w, -1);
    }
    record.dopsmall[0].Set(1, 2);
    record.dopsmall[0].Set(6, 1);
    record.smallhint[0].Add(6);
    Open(1, record);
    run->Wait(2.5);
    Translation::imageindex = 17;
    hints()->SmallHint(false);
    EXPECT_EQ(Translation::imageindex, 6);
    EXPECT_EQ(Saved().dopsmall[0][6], 2);
    EXPECT_EQ(RowTexts()[2], "B I C Y ● ● ●");
}

// The word hint takes any word not given away, a partly revealed one too.
TEST_F(HintTest, TheWordHintMayGiveAwayThePartlyRevealedWord) {
    OpenLevel1(1000);
    Spell(u"red");
    Spell(u"blue");
    Spell(u"yellow");
    run->Wait(1.5);
    Choose("one square");
    Choose("one word");
    EXPECT_EQ(RowTexts()[2], "G R E E N");
    SaveValue saved = Saved();
    EXPECT_EQ(Items(saved.bighint[0]), std::vector<int>{2});
    EXPECT_EQ(Items(saved.smallhint[0]), std::vector<int>{2});
    EXPECT_EQ(saved.dopsmall[0][2], -1);
    EXPECT_EQ(saved.coins, 1009 - 60 - 180 + 3);
}

// With every row answered there is nothing to hint: in the pause before the next stage and once
// the level is finished, the hints log, charge nothing and mark no tile of what comes next.
TEST_F(HintTest, WithEveryRowAnsweredTheHintsLogAndChargeNothing) {
    struct Case {
        const char* name;
        int solvedBefore;
    };
    for (Case c : {Case{"the pause before the next stage", 0}, Case{"the finished level", 16}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveValue record = Record();
        record.coins = 1000;
        for (int w = 0; w < c.solvedBefore; ++w) {
            record.indexSolvedWords[0].Add(w);
            record.dopsmall[0].Set(w, -1);
        }
        record.etap[0] = c.solvedBefore;
        Open(1, record);
        run->Wait(2.5);
        const std::vector<String16> words = WordsOf(1);
        for (int w = c.solvedBefore; w < c.solvedBefore + 4; ++w) Spell(words[size_t(w)]);
        run->Wait(0.5);
        const std::vector<uint8_t> before = SaveBytes();
        engine::Log::Clear();

        hints()->SmallHint(false);
        hints()->BgHint();
        EXPECT_TRUE(engine::Log::Contains("решено"));
        EXPECT_TRUE(engine::Log::Contains("нечего отгадывать"));
        EXPECT_EQ(SaveBytes(), before);
        EXPECT_EQ(Text("name=fildWords"), "");
        run->Wait(1.5);
        EXPECT_TRUE(Marks(logic->panelfortiles).empty());
    }
}

TEST_F(HintTest, TheShuffleIsFreeWithNoCoins) {
    OpenLevel1(0);
    std::vector<GameObject*> order = ActiveTiles();
    Choose("all squares");
    run->Wait(3);
    EXPECT_NE(ActiveTiles(), order);
    EXPECT_EQ(Saved().coins, 0);
    EXPECT_FALSE(run->Find("name=PurchasePanel")->ActiveSelf());
}

// A word cut off by the full board (its later tiles not placed yet): squares go on in the row,
// mark the tiles there are, and the last square gives the whole word away.
TEST_F(HintTest, ACutOffWordIsRevealedInItsRowBeyondTheTilesOnTheBoard) {
    OpenLevel1(1000);
    StartWords({u"abcdefghijkl", u"mnopqrstuvwx", u"yzabcdefghij", u"klmnopqrstuv"});
    run->Wait(2.5);
    int onBoard = 0;
    for (GameObject* t : board->ListGame)
        onBoard += t->GetComponent<PrefabComponents>()->index == 3;
    ASSERT_EQ(onBoard, 2);
    Translation::imageindex = 3;  // as the random choice would have it

    for (int square = 1; square <= 5; ++square) hints()->SmallHint(false);
    EXPECT_EQ(Marks(logic->panelfortiles), (std::vector<std::string>{"KL:1", "MN:2"}));
    EXPECT_EQ(RowTexts()[3], "K L M N O P Q R S T ● ●");
    EXPECT_EQ(Saved().dopsmall[0][3], 5);
    EXPECT_EQ(Saved().coins, 1000 - 5 * 60);

    hints()->SmallHint(false);
    run->Frames(1);
    EXPECT_EQ(RowTexts()[3], "K L M N O P Q R S T U V");
    EXPECT_EQ(Saved().coins, 1000 - 6 * 60 + 3);
    run->Wait(2);
    for (GameObject* t : ActiveTiles()) {
        EXPECT_NE(t->GetComponent<PrefabComponents>()->index, 3) << "no tile of the word is left";
    }
}

// The dialog in Russian, filled when it is first shown; the close button hides it again.
TEST_F(HintTest, TheDialogShowsTheOptionsAndPricesOfTheLanguage) {
    Translation::languageindex = 2;
    SaveValue record = Record();
    record.lanindex = 2;
    Open(1, record);
    run->Wait(2.5);
    std::string error;
    ASSERT_TRUE(run->Tap("name=HintButton", &error)) << error;
    run->Wait(0.5);
    auto* dialog = run->Find("name=HintPanel")->GetComponent<HintPanelWindow>();
    ASSERT_TRUE(dialog->HintPanel->ActiveSelf());
    EXPECT_EQ(dialog->PanelText->text, "ПОДСКАЗКА");
    std::vector<std::string> shown;
    for (size_t i = 0; i < 3; ++i) {
        shown.push_back(dialog->BigText[i]->text + " / " + dialog->SmallText[i]->text + " / " +
                        dialog->CoinsText[i]->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ПОКАЗАТЬ / одну клетку / 60",
                                               "ПОКАЗАТЬ / одно слово / 180",
                                               "ПЕРЕТАСОВАТЬ / все клетки / даром"}));
    ASSERT_TRUE(run->Tap("name=CloseButton", &error)) << error;
    run->Wait(0.5);
    EXPECT_FALSE(dialog->HintPanel->ActiveSelf());
    EXPECT_EQ(Saved().coins, 210);
}
