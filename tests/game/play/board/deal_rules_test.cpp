// The deal's plan, its three classes and the per-box streaks.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/kernel/global/random_helper.h"
#include "game/play/board/deal_rules.h"

namespace game {
namespace {

using V = std::vector<int>;

// Follows a deal through its stages: BuildPlan decides how many cards each box gets, Fresh and
// TrimFresh settle which new kinds may appear, DrawKinds fills a pool from weighted classes, and
// PickDealIndex chooses cards from that pool box by box. The stages share no state except the
// random source, so tests seed it or check only what holds for every draw.
TEST(DealPlan, StockSevenOverEmptyBoxes) {
    V e;
    std::vector<DealBox> boxes(4, DealBox{true, 15, &e});
    V plan, others;
    EXPECT_EQ(DealRules::BuildPlan(boxes, 5, 7, {1}, plan, others), 7);
    // Each entry is box index times 1000 plus the card count: 5 is five cards for box 0, 1002 is
    // two for box 1. The stock of 7 runs out there, so boxes 2 and 3 get no entry.
    EXPECT_EQ(plan, (V{5, 1002}));
}

TEST(DealPlan, StockTenSkipsTheFullBoxAndLockedOnes) {
    V full(15, 3), twelve(12, 4), empty;
    twelve.back() = 1;
    std::vector<DealBox> boxes{
        {true, 0, &full}, {false, 15, &empty}, {true, 3, &twelve}, {true, 15, &empty}};
    V plan, others;
    // Box 2 has room for only 3 and box 3 takes the limit of 5, so 8 of the 10 cards are dealt.
    // Skipped boxes keep their index, hence 2003 and 3005.
    EXPECT_EQ(DealRules::BuildPlan(boxes, 5, 10, {1}, plan, others), 8);
    EXPECT_EQ(plan, (V{2003, 3005}));
    EXPECT_EQ(others, V{4});  // distracting kinds of the planned boxes only
    V plan2, others2;
    std::vector<DealBox> smallStock{{true, 15, &empty}, {true, 15, &empty}};
    EXPECT_EQ(DealRules::BuildPlan(smallStock, 5, 0, {1}, plan2, others2), 0);
    EXPECT_EQ(plan2, V{0});  // the stock ends the plan at once: nothing to deal
}

TEST(DealClasses, KindLimitKeepsDeliveredKindsOut) {
    V others{4, 5}, needed{1, 2}, fresh;
    DealRules::Fresh({1, 6, 4, 7}, others, needed, fresh);
    // Kind 1 is dropped because it is needed and 4 because it is already among the others.
    EXPECT_EQ(fresh, (V{6, 7}));
    V trimmed = fresh;
    EXPECT_FALSE(DealRules::TrimFresh(trimmed, 2, 2));
    gf::RandomHelper::Seed(9);
    // With 2 and 3 there is room for one more kind, so the two fresh ones shrink to one. With 2
    // and 2 there is none, and the call returns false.
    EXPECT_TRUE(DealRules::TrimFresh(trimmed, 2, 3));
    EXPECT_EQ(trimmed.size(), 1u);
    for (int run = 0; run < 50; ++run) {
        V pool;
        // The false flag shuts out the fresh class although it has a weight of 10 and a filled
        // list, so 6 and 7 must not turn up.
        DealRules::DrawKinds(20, {70, 20, 10}, needed, others, fresh, false, pool);
        ASSERT_EQ(pool.size(), 20u);
        for (int k : pool) EXPECT_TRUE(k == 1 || k == 2 || k == 4 || k == 5) << k;
    }
}

TEST(DealClasses, NoNeededKindsDealsNothingFromClassZero) {
    V pool;
    DealRules::DrawKinds(5, {100, 0, 0}, {}, {}, {}, true, pool);
    EXPECT_TRUE(pool.empty());
    // The weight of 100 belongs to an empty list and must not cost any of the three cards.
    DealRules::DrawKinds(3, {100, 1, 0}, {}, {8}, {}, true, pool);
    EXPECT_EQ(pool, (V{8, 8, 8}));
    V fourth;
    DealRules::DrawKinds(2, {0, 0, 0, 5}, {3}, {}, {}, true, fourth);
    EXPECT_EQ(fourth, (V{0, 0}));  // a class without a list repeats the kind before it
}

TEST(DealStreaks, AlwaysAndNeverRepeatWithinABoxOnly) {
    gf::RandomHelper::Seed(4);
    const V always{100, 100, 100, 100, 100}, never{0, 0, 0, 0, 0};
    for (int run = 0; run < 30; ++run) {
        V pool{1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
        V streak;
        // Box A takes 5 cards, box B takes 5 cards.
        for (int box = 0; box < 2; ++box) {
            int first = -1;
            for (int c = 0; c < 5; ++c) {
                // The last argument marks the box's final card, which is what empties the streak.
                int p = DealRules::PickDealIndex(pool, streak, always, c == 4);
                int kind = pool[std::size_t(p)];
                if (c == 0) first = kind;
                // The pool holds only four cards of kind 1 and three each of the others, so a box
                // of five can use its kind up; a repeat is demanded only while one is left.
                bool firstLeft = std::find(pool.begin(), pool.end(), first) != pool.end();
                if (c > 0 && firstLeft) {
                    EXPECT_EQ(kind, first);
                }
                pool.erase(pool.begin() + p);
            }
            EXPECT_TRUE(streak.empty());  // never carried into the next box
        }
    }
    int same = 0;
    for (int run = 0; run < 200; ++run) {
        V pool{1, 2, 3, 4};
        V streak;
        // Nothing is erased between the two picks, so the first kind can come again. About 50 of
        // 200 runs should match; forbidding repeats would give 0.
        int a = pool[std::size_t(DealRules::PickDealIndex(pool, streak, never, false))];
        int b = pool[std::size_t(DealRules::PickDealIndex(pool, streak, never, true))];
        if (a == b) ++same;
    }
    EXPECT_GT(same, 20);  // drawn afresh: a quarter repeats by chance
    EXPECT_LT(same, 90);
}

}  // namespace
}  // namespace game
