// The set behind the enabled lists: adds, removes (the last item moving into the gap) and
// reorders must keep every item's place, or a later removal takes out the wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/indexed_set.h"

namespace {

TEST(IndexedSet, KeepsEveryItemsPlaceThroughAddsRemovesAndReorders) {
    int pool[8] = {};
    eng::IndexedSet<int> set;
    std::set<int*> model;
    struct Step {
        char op;  // '+' add, '-' remove, 'r' reverse the order
        int item;
    } steps[] = {{'+', 0}, {'+', 1}, {'+', 2}, {'+', 3}, {'+', 1}, {'-', 0},  // 3 takes 0's place
                 {'-', 3}, {'-', 5}, {'+', 4}, {'+', 5}, {'r', 0}, {'-', 5},  // after a reorder
                 {'-', 1}, {'+', 0}, {'-', 4}, {'-', 2}, {'-', 0}, {'+', 6}};
    for (const Step& s : steps) {
        int* p = &pool[s.item];
        SCOPED_TRACE(testing::Message() << s.op << s.item);
        if (s.op == 'r') {
            set.reorder([](std::vector<int*>& items) { std::reverse(items.begin(), items.end()); });
        } else {
            const bool on = s.op == '+';
            EXPECT_EQ(set.set(p, on), on ? model.insert(p).second : model.erase(p) == 1);
        }
        const std::set<int*> in(set.items().begin(), set.items().end());
        EXPECT_EQ(in, model);
        EXPECT_EQ(set.size(), model.size());
        for (int& q : pool) EXPECT_EQ(set.contains(&q), model.count(&q) == 1);
    }
}

}  // namespace
