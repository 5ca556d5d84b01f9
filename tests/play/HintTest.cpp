// The hints on the real play screen: a square, a word and the shuffle bought with the coins of
// the real save file, the marks on the tiles, the partly revealed rows and the word given away.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "Scripts/HintLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Outline.h"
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

}  // namespace

// With the price in coins a hint is bought down to 0; one coin less opens the store and leaves
// the save, the rows and the tiles as they were.
TEST_F(PlayTest, AHintCostsItsPriceAndTooFewCoinsOpenTheStoreInstead) {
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
