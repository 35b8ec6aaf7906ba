// The clear's rules without a board: which cards count as useless and which kind goes first.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/board/delete_car_control.h"

namespace game {
namespace {

using Tally = std::vector<DeleteCarControl::KindTally>;

// Counts the cards (kinds bottom to top, boxes one after another) against an order.
Tally Count(const std::vector<int>& cards, const std::vector<int>& needed,
            const std::vector<int>& delivered) {
    Tally tally;
    for (int kind : cards) DeleteCarControl::CountCard(tally, kind, needed, delivered);
    return tally;
}

TEST(DeleteCarRules, CountsOnlyKindsTheOrderCannotUse) {
    struct Case {
        const char* name;
        std::vector<int> cards, needed, delivered;
        Tally want;
    };
    const Case cases[] = {
        {"a needed kind stays", {1, 1, 2}, {1}, {}, {{2, 0}}},
        {"a delivered kind counts again", {1, 1, 2}, {1}, {1}, {{1, 1}, {2, 0}}},
        {"first card 0, every other +1, insertion order",
         {3, 5, 3, 3, 5},
         {},
         {},
         {{3, 2}, {5, 1}}},
        {"nothing useless", {4, 4}, {4, 7}, {7}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Count(c.cards, c.needed, c.delivered), c.want) << c.name;
}

TEST(DeleteCarRules, TakesTheKindsWithTheFewestCardsFirst) {
    // A 5 cards, B 1, C 3, counted in that order: B goes, then C, then A.
    Tally tally = Count({1, 1, 1, 1, 1, 2, 3, 3, 3}, {}, {});
    EXPECT_EQ(DeleteCarControl::TakeFewest(tally), 2);
    EXPECT_EQ(DeleteCarControl::TakeFewest(tally), 3);
    EXPECT_EQ(tally, (Tally{{1, 4}}));
    EXPECT_EQ(DeleteCarControl::TakeFewest(tally), 1);
    EXPECT_EQ(DeleteCarControl::TakeFewest(tally), 0);  // empty
    // Among equal lowest tallies the one that comes last goes; the pass does not reorder the
    // tally it leaves.
    Tally equal{{7, 1}, {8, 1}, {9, 3}};
    EXPECT_EQ(DeleteCarControl::TakeFewest(equal), 8);
    EXPECT_EQ(equal, (Tally{{7, 1}, {9, 3}}));
    // A single pass only carries the lowest to the end: 2 (tally 0) sits first.
    Tally front{{2, 0}, {4, 5}, {6, 3}};
    EXPECT_EQ(DeleteCarControl::TakeFewest(front), 2);
}

}  // namespace
}  // namespace game
