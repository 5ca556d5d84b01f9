// Answer rows of words with blanks and hyphens (masked, partly revealed after a restart, solved)
// and the word a hint gives away, on the real play screen.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using engine::String16;

TEST_F(PlayTest, RowsKeepBlanksAndHyphensInEveryForm) {
    const std::vector<String16> words = {u"ice cream", u"t-shirt", u"ab cd", u"Oak"};
    Open(1, Record());
    // A restart in the middle of the stage: the third word solved, the second with one square.
    SaveValue save = Saved();
    save.indexSolvedWords[0].Add(2);
    save.dopsmall[0].Set(2, -1);
    save.dopsmall[0].Set(1, 1);
    save.ValueSave();
    StartWords(words);
    run->Wait(2.5);

    EXPECT_EQ(RowTexts(), (std::vector<std::string>{
                              "● ● ●   ● ● ● ● ● ",  // a blank: three blanks between the halves
                              "T - ● ● ● ● ●",       // the revealed slice keeps its hyphen
                              "A B   C D",           // solved: three blanks between the halves
                              "● ● ● ",              // masks never depend on letter case
                          }));
    EXPECT_EQ(Translation::fotoIndex, 1);

    Spell(words[0]);
    Spell(words[1]);
    EXPECT_EQ(RowTexts()[0], "I C E   C R E A M");
    EXPECT_EQ(RowTexts()[1], "T - S H I R T");
    EXPECT_EQ(logic->countguess, 3);
}

// The hints give a word away by writing it into the spelled-word label with the word as the hint
// target; the next frame credits it. A stage holding the same word twice credits the hinted one;
// a target that is not the spelled word leaves the first match credited and is dropped.
TEST_F(PlayTest, TheHintTargetDecidesWhichOfTwoEqualWordsIsCredited) {
    const std::vector<String16> words = {u"oak", u"elm", u"oak", u"ash"};
    struct Case {
        const char* name;
        int target;
        int credited;
    };
    for (Case c : {Case{"the second oak given away", 2, 2}, Case{"no target", -1, 0},
                   Case{"elm is the target, oak spelled", 1, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Open(1, Record());
        StartWords(words);
        run->Wait(2.5);
        Translation::imageindex = c.target;
        logic->fildWords->text = "OAK";
        run->Frames(1);
        ASSERT_EQ(logic->countguess, 1);
        EXPECT_EQ(Saved().indexSolvedWords[0][0], c.credited);
        EXPECT_EQ(board->textingame[size_t(c.credited)], CreateButtonWithText::kSolvedMarker);
        EXPECT_EQ(RowTexts()[size_t(c.credited)], "O A K");
        EXPECT_EQ(RowTexts()[size_t(2 - c.credited)], "● ● ● ");
        EXPECT_EQ(Translation::imageindex, -1);
        run.reset();
    }
}
