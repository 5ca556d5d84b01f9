// The runtime's int list: growth, change counter and stale entries, which all reach the file.
#include <gtest/gtest.h>

#include "engine/nrbf/Int32List.h"

using engine::Int32List;

namespace {

std::vector<int32_t> V(std::initializer_list<int32_t> v) {
    return v;
}

TEST(Int32ListTest, GrowsFromZeroToFourThenDoubles) {
    Int32List list;
    EXPECT_EQ(list.Capacity(), 0);
    std::vector<std::pair<int, int>> seen;  // count -> capacity after each add
    // 33 is the first count that no longer fits in 32, so the loop passes through each capacity
    // from 4 to 64.
    for (int i = 0; i < 33; ++i) {
        list.Add(i);
        seen.push_back({list.Count(), list.Capacity()});
    }
    // Index i holds the state after i + 1 adds: index 3 is the fourth value, which still fits in
    // 4, and index 4 is the fifth, which forces 8.
    EXPECT_EQ(seen[0].second, 4);
    EXPECT_EQ(seen[3].second, 4);
    EXPECT_EQ(seen[4].second, 8);
    EXPECT_EQ(seen[8].second, 16);
    EXPECT_EQ(seen[19].second, 32);
    EXPECT_EQ(seen[32].second, 64);
    // One step for each add; growing the backing array adds none of its own.
    EXPECT_EQ(list.Version(), 33);
}

TEST(Int32ListTest, EveryChangeMovesTheCounterAndOldValuesStayBehindTheCount) {
    struct Case {
        const char* name;
        void (*change)(Int32List&);
        std::vector<int32_t> backing;
        int32_t count;
        int32_t version;
    } cases[] = {
        {"clear keeps values", [](Int32List& l) { l.Clear(); }, V({5, 6, 7, 8, 9, 0, 0, 0}), 0, 6},
        {"removeat shifts, last stays", [](Int32List& l) { l.RemoveAt(1); },
         V({5, 7, 8, 9, 9, 0, 0, 0}), 4, 6},
        {"remove of a value", [](Int32List& l) { l.Remove(9); }, V({5, 6, 7, 8, 9, 0, 0, 0}), 4, 6},
        {"remove of a missing value", [](Int32List& l) { EXPECT_FALSE(l.Remove(42)); },
         V({5, 6, 7, 8, 9, 0, 0, 0}), 5, 5},
        {"set", [](Int32List& l) { l.Set(2, -1); }, V({5, 6, -1, 8, 9, 0, 0, 0}), 5, 6},
        {"set out of range", [](Int32List& l) { EXPECT_FALSE(l.Set(5, 1)); },
         V({5, 6, 7, 8, 9, 0, 0, 0}), 5, 5},
        {"clear then refill",
         [](Int32List& l) {
             // Clear and three adds make four changes, so the counter goes from 5 to 9. The refill
             // overwrites only the first three slots, and the old 8 and 9 stay behind them.
             l.Clear();
             l.Add(1);
             l.Add(2);
             l.Add(3);
         },
         V({1, 2, 3, 8, 9, 0, 0, 0}), 3, 9},
    };
    for (const Case& c : cases) {
        Int32List list;
        // Five adds leave the counter at 5 and the capacity at 8, hence the three zeros that end
        // the backings above.
        for (int v : {5, 6, 7, 8, 9}) list.Add(v);
        c.change(list);
        EXPECT_EQ(list.Backing(), c.backing) << c.name;
        EXPECT_EQ(list.Count(), c.count) << c.name;
        EXPECT_EQ(list.Version(), c.version) << c.name;
    }
}

TEST(Int32ListTest, ClearingAnEmptyListStillCounts) {
    Int32List list;
    list.Clear();
    list.Clear();
    EXPECT_EQ(list.Version(), 2);
    EXPECT_EQ(list.Capacity(), 0);
    // A removal that fails leaves the counter alone, while clearing an empty list moves it.
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_EQ(list.Version(), 2);
}

}  // namespace
