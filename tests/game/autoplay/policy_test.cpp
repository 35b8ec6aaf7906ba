// The policy's order of preference on hand-built boards.
#include <gtest/gtest.h>

#include "tests/game/autoplay/policy.h"

namespace game::autoplay {
namespace {

// Derives top, run and room from the cards, listed bottom first, so that a hand-built box agrees
// with itself. {4, 4, 5, 5, 5} gives top 5, run 3 and room 10 at the default capacity. An empty
// list gives top 0 and adds nothing to the run. A locked box has room 0 however few cards it
// holds.
BoxProbe Box(std::vector<int> cards, bool open = true, int capacity = 15) {
    BoxProbe b;
    b.open = open;
    b.cards = cards;
    b.top = cards.empty() ? 0 : cards.back();
    for (auto it = cards.rbegin(); it != cards.rend() && *it == b.top; ++it) ++b.run;
    b.room = open ? std::max(0, capacity - int(cards.size())) : 0;
    return b;
}

// Puts n cards of one kind on top of those below: Stack(1, 5, {4}) is a 4 under five 1s, a run of
// 5. If below ended in the same kind, the run would be longer than n.
std::vector<int> Stack(int kind, int n, std::vector<int> below = {}) {
    below.insert(below.end(), std::size_t(n), kind);
    return below;
}

TEST(Policy, DecisionsInTheirOrderOfPreference) {
    // The expected text pins the box indices too, which depend on scores and ties. With 9s and 1s
    // in runs of 2 and 3, both merges end at 5 and score 10 for the useless 9s and 11 for the
    // needed 1s, hence 2>3. Where 1s in runs of 6 and 1 meet two pairs of 3s, it is 15 against 8.
    struct Case {
        const char* name;
        std::vector<BoxProbe> boxes;
        int stock;
        std::string expected;
    } cases[] = {
        {"needed ten to the cup before a useless ten to the trash",
         {Box(Stack(9, 10)), Box(Stack(1, 10)), Box({})},
         0,
         "cup 1"},
        {"useless ten to the trash", {Box(Stack(9, 10)), Box({2, 3})}, 5, "trash 0"},
        {"delivered kind counts as useless", {Box(Stack(2, 11))}, 0, "trash 0"},
        {"a locked box's run is not touched", {Box(Stack(1, 10), false), Box({4})}, 0, "none"},
        {"shorter run onto the longer", {Box(Stack(1, 3)), Box(Stack(1, 5, {4}))}, 0, "move 0>1"},
        {"equal runs onto the lower index",
         {Box(Stack(1, 2, {3})), Box(Stack(1, 2, {4}))},
         0,
         "move 1>0"},
        {"needed kind merges before a useless one of the same length",
         {Box(Stack(9, 2)), Box(Stack(9, 3)), Box(Stack(1, 2)), Box(Stack(1, 3))},
         0,
         "move 2>3"},
        {"the merge that ends longest first",
         {Box(Stack(3, 2)), Box(Stack(3, 2)), Box(Stack(1, 6)), Box(Stack(1, 1))},
         0,
         "move 3>2"},
        {"a full box takes a merge: a move has no capacity limit",
         {Box(Stack(1, 1)), Box(Stack(1, 5, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4}))},
         0,
         "move 0>1"},
        {"a merge onto a box with room before one onto a full box",
         {Box(Stack(1, 5, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4})), Box(Stack(1, 5)), Box(Stack(1, 2))},
         0,
         "move 2>1"},
        {"a full board whose tops match still moves",
         {Box(Stack(1, 2, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4})),
          Box(Stack(1, 1, {5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6}))},
         3,
         "move 1>0"},
        {"empty box takes the shortest run of a mixed stack",
         {Box({4, 4, 5, 5, 5}), Box({6, 7}), Box({})},
         0,
         "move 1>2"},
        {"deal when nothing else moves", {Box({1}), Box({2})}, 3, "deal"},
        {"no deal without room",
         {Box(Stack(1, 5, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4})),
          Box(Stack(2, 5, {5, 5, 5, 5, 5, 6, 6, 6, 6, 6}))},
         3,
         "none"},
    };
    for (auto& c : cases) {
        BoardProbe p;
        p.boxes = c.boxes;
        p.needed = {1, 2};
        // Kind 2 is needed but already delivered, so it counts as useless like the kinds from 3
        // up; only kind 1 is still worth serving.
        p.delivered = {2};
        p.stock = c.stock;
        // No budgets are passed, so they default to 0 and neither a tool nor an offer can be the
        // answer.
        EXPECT_EQ(Decide(p).Text(), c.expected) << c.name;
    }
}

TEST(Policy, ToolsOnlyWithinTheirBudgetAndWhenTheyHelp) {
    // Ten of the needed kind 1 spread over three boxes, nothing else to do.
    std::vector<BoxProbe> spread = {Box({1, 1, 1, 1, 3}), Box({1, 1, 1, 4}), Box({1, 1, 1, 5}),
                                    Box({6, 7, 8, 9, 3, 4, 5, 6, 7, 8, 9, 3, 4, 5, 6})};
    // Every box full, two tops alike.
    std::vector<BoxProbe> fullTops = {Box(Stack(1, 3, std::vector<int>(12, 4))),
                                      Box(Stack(1, 2, std::vector<int>(13, 5))),
                                      Box(Stack(6, 1, std::vector<int>(14, 7)))};
    // Nine only: the magnet would deliver nothing.
    std::vector<BoxProbe> short9 = {Box({1, 1, 1, 3}), Box({1, 1, 1, 4}), Box({1, 1, 1, 5})};
    // The tools are magnet, then arrange; the two offer budgets left out stay 0, so no offer can
    // come before the arrange.
    struct Case {
        const char* name;
        std::vector<BoxProbe> boxes;
        ToolsLeft tools;
        std::string expected;
    } cases[] = {
        {"magnet delivers ten spread over boxes", spread, {1, 1}, "magnet"},
        {"no magnet left: arrange", spread, {0, 1}, "arrange"},
        {"no tools left", spread, {0, 0}, "none"},
        {"nine of a kind: no magnet, arrange unblocks", short9, {1, 1}, "arrange"},
        {"arrange needs two filled boxes", {Box({1, 3}), Box({})}, {1, 1}, "move 0>1"},
        {"the arrange before a merge onto a full box", fullTops, {0, 1}, "arrange"},
        {"a merge onto a full box once the tools are spent", fullTops, {0, 0}, "move 1>0"},
    };
    for (auto& c : cases) {
        // The stock is not set in these cases: with cards to deal and room on the board, the deal
        // would be chosen before the tools.
        BoardProbe p;
        p.boxes = c.boxes;
        p.needed = {1, 2};
        p.delivered = {2};
        EXPECT_EQ(Decide(p, c.tools).Text(), c.expected) << c.name;
    }
}

TEST(Policy, OffersOnlyWithinTheirBudgetAndWhenTheyHelp) {
    // Distinct tops, room left, no empty box: only a deal or an offer can go on.
    const std::vector<BoxProbe> clogged = {Box({1, 3}), Box({4}), Box({5})};
    std::vector<BoxProbe> full;
    // Each box is 14 cards of one kind under a single other card, such as a 3 on fourteen 9s: 15
    // cards, room 0. The buried 14 are no run, since a run is counted from the top, so nothing is
    // trashed.
    for (int top : {3, 4, 5}) full.push_back(Box(Stack(top, 1, std::vector<int>(14, 6 + top))));
    // Only kinds the order still needs: a clear would take nothing away.
    const std::vector<BoxProbe> needed = {Box({1, 2}), Box({2, 1})};
    // 4, 4 and 2 cards of kind 1 make ten. The boxes also have room and the case has no stock, so
    // the extra cards would qualify too and the order of the rules decides.
    const std::vector<BoxProbe> spread = {Box({1, 1, 1, 1, 3}), Box({1, 1, 1, 1, 4}),
                                          Box({1, 1, 5})};
    enum Offer { NotOffered, Armed, Countdown, Cooling, ArmedCooling };
    // The budgets in left are filled by position: magnet, arrange, extra cards, clear. Reordering
    // the fields of ToolsLeft would change these rows without a compile error.
    struct Case {
        const char* name;
        std::vector<BoxProbe> boxes;
        int stock;
        ToolsLeft left;
        Offer offer;
        std::string expected;
    } cases[] = {
        {"stock out, room left: the extra cards",
         clogged,
         0,
         {0, 0, 1, 0},
         NotOffered,
         "extra cards"},
        {"stock left: a deal, no video", clogged, 4, {0, 0, 1, 1}, Armed, "deal"},
        {"no extra cards left", clogged, 0, {0, 0, 0, 0}, NotOffered, "none"},
        {"no room: no extra cards", full, 0, {0, 0, 1, 0}, NotOffered, "none"},
        {"the magnet delivers before the extra cards",
         spread,
         0,
         {1, 0, 1, 0},
         NotOffered,
         "magnet"},
        {"the extra cards before the clear", clogged, 0, {0, 0, 1, 1}, Armed, "extra cards"},
        {"the clear the game offers", clogged, 0, {0, 0, 0, 1}, Armed, "clear"},
        {"the clear reopened from its countdown", full, 0, {0, 0, 0, 1}, Countdown, "clear"},
        {"no clear the game does not offer", clogged, 0, {0, 0, 0, 1}, NotOffered, "none"},
        {"no clear while it cools down", clogged, 0, {0, 0, 0, 1}, Cooling, "none"},
        {"no clear while it cools down, even armed",
         clogged,
         0,
         {0, 0, 0, 1},
         ArmedCooling,
         "none"},
        {"no clear left", clogged, 0, {0, 0, 0, 0}, Armed, "none"},
        {"no clear that takes nothing", needed, 0, {0, 0, 0, 1}, Armed, "none"},
        {"the clear before the arrange", clogged, 0, {0, 1, 0, 1}, Armed, "clear"},
        {"the arrange once the clear is spent", clogged, 0, {0, 1, 0, 0}, Armed, "arrange"},
    };
    for (auto& c : cases) {
        BoardProbe p;
        p.boxes = c.boxes;
        // Nothing is marked delivered here, unlike in the tests above, so kinds 1 and 2 are both
        // still needed and a board of just these has no card for the clear to take.
        p.needed = {1, 2};
        p.stock = c.stock;
        p.clearArmed = c.offer == Armed || c.offer == ArmedCooling;
        p.clearCountdown = c.offer == Countdown;
        p.clearCooling = c.offer == Cooling || c.offer == ArmedCooling;
        EXPECT_EQ(Decide(p, c.left).Text(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace game::autoplay
