// The arrange and magnet tools on the shipped level's board.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/play/board/box_control.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Plays the arrange and magnet tools to the end on a started level. Each test lays out the boxes
// with Fill, asks the matching CheckCanUse method, starts the tool, and lets SettleBoard run the
// frames until the cards have landed. The check is more than a question for the magnet: it leaves
// the chosen kinds in magnetKinds before MagentCards runs. Flags and pending counts are read
// straight after the start, before a frame passes, and card counts after settling.
class ToolsTest : public BoardFixture {
protected:
    ToolsTest() : BoardFixture("tools-", 5) {}
    void SetUp() override {
        ASSERT_TRUE(StartLevel()) << player.Why();
        TakeBoard();
        ASSERT_GE(open.size(), 3u);
    }
    std::vector<int> Ids(int n) { return box(open[std::size_t(n)]).CardIDs(); }
    // Counts cards at any depth, but only in the boxes that were open when the board was taken.
    int CountOnBoard(int kind) {
        int c = 0;
        for (int i : open)
            for (int k : box(i).CardIDs()) c += k == kind;
        return c;
    }
    // Writes a box as runs from the bottom up: {7, 3}, {2, 1} becomes 7, 7, 7, 2.
    static std::vector<int> Of(std::initializer_list<std::pair<int, int>> runs) {
        std::vector<int> out;
        for (auto [kind, n] : runs) out.insert(out.end(), std::size_t(n), kind);
        return out;
    }
};

// Every kind's cards sit together across the boxes in board order.
bool KindsContiguous(const std::vector<std::vector<int>>& boxes) {
    // The boxes are joined first, so a kind may run over from the end of one box into the next.
    std::vector<int> all;
    for (const auto& b : boxes) all.insert(all.end(), b.begin(), b.end());
    std::set<int> closed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (closed.count(all[i])) return false;
        // A kind is closed once a different card follows it. In 1, 1, 2, 1 the second card closes
        // 1, and the fourth then fails the test above.
        if (i + 1 < all.size() && all[i + 1] != all[i]) closed.insert(all[i]);
    }
    return true;
}

TEST_F(ToolsTest, ArrangeGathersFromTheFullestBoxAndDealsKindsBackTogether) {
    struct Case {
        std::vector<std::vector<int>> lists;
        int fullestSlot, pending;
        std::vector<std::size_t> after;  // card counts of the open boxes afterwards
    } cases[] = {
        // The later of two equal boxes is the fullest.
        {{Of({{1, 2}, {2, 2}}), Of({{3, 3}, {1, 3}}), Of({{2, 4}, {3, 2}})}, 2, 16, {15, 1, 0}},
        // Twenty cards fill the first box to the limit; the next takes the rest.
        {{Of({{4, 10}}), Of({{5, 6}, {4, 4}})}, 1, 20, {15, 5, 0}},
    };
    // Every card on the board counts as an arrival, those of the fullest box included: 4 + 6 + 6 =
    // 16 in the first case, of which 15 fill one box and 1 goes to the next.
    for (const Case& c : cases) {
        Fill(c.lists);
        // Preset to the opposite of the expected value, so the check has to write it.
        bool noCards = true;
        ASSERT_TRUE(board->CheckCanUseArrangeCardItem(noCards));
        EXPECT_FALSE(noCards);
        // Arranging may change the order but not the cards, so the number of each kind is compared
        // before and after.
        std::map<int, int> before;
        for (const auto& l : c.lists)
            for (int k : l) ++before[k];
        board->ArrangeCards();
        EXPECT_TRUE(board->isArranging);
        EXPECT_TRUE(MainLevelPlayUICtrl::I().flyMaskIsShow);
        EXPECT_EQ(board->arrangeFullestSlot, c.fullestSlot);
        EXPECT_EQ(board->pendingArrivals, c.pending);
        // Taps and a second arrange are refused while it runs.
        EXPECT_FALSE(board->CheckCanOperaCards());
        EXPECT_FALSE(board->CheckCanUseArrangeCardItem(noCards));
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        std::vector<std::vector<int>> after;
        std::map<int, int> kinds;
        for (std::size_t n = 0; n < c.after.size(); ++n) {
            after.push_back(Ids(int(n)));
            EXPECT_EQ(after.back().size(), c.after[n]) << n;
            for (int k : after.back()) ++kinds[k];
        }
        EXPECT_EQ(kinds, before);
        EXPECT_TRUE(KindsContiguous(after));
        EXPECT_EQ(CardsAgainstSavedLists(), "");
        EXPECT_FALSE(board->putCardParent->isShow);
    }
}

TEST_F(ToolsTest, ArrangeBeyondTheBoxesCapacityRemovesTheRest) {
    // One card more per box than the limit of fifteen, so as many cards as there are open boxes
    // find no place.
    std::vector<std::vector<int>> lists(open.size(), Of({{6, 16}}));
    Fill(lists);
    board->ArrangeCards();
    // The surplus is already left out when the flights start; waiting for all of the cards would
    // keep the board busy for arrivals that never come.
    EXPECT_EQ(board->pendingArrivals, int(open.size()) * board->putMaxCardNum);
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    for (std::size_t n = 0; n < open.size(); ++n)
        EXPECT_EQ(Ids(int(n)).size(), std::size_t(board->putMaxCardNum));
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(ToolsTest, ArrangeOnAnEmptyBoardIsRefusedWithoutAWarning) {
    Fill({});
    int warnings = int(run.Problems().size());
    bool noCards = false;
    EXPECT_FALSE(board->CheckCanUseArrangeCardItem(noCards));
    EXPECT_TRUE(noCards);
    EXPECT_EQ(int(run.Problems().size()), warnings);
    // Run anyway, the tool ends at once instead of holding the board.
    board->ArrangeCards();
    EXPECT_FALSE(board->isArranging);
}

TEST_F(ToolsTest, MagnetTakesKindsOfTenSpreadOverBoxes) {
    // 4 + 3 + 3 makes ten and qualifies, 4 + 3 + 2 does not. The 2 lying on the sevens of the
    // second box is no obstacle, since buried cards count too.
    struct Case {
        std::vector<std::vector<int>> lists;
        bool qualifies;
    } cases[] = {
        {{Of({{7, 4}}), Of({{7, 3}, {2, 1}}), Of({{7, 3}})}, true},
        {{Of({{7, 4}}), Of({{7, 3}, {2, 1}}), Of({{7, 2}})}, false},
    };
    for (const Case& c : cases) {
        Fill(c.lists);
        bool noTarget = false;
        EXPECT_EQ(board->CheckCanUseMagentCardItem(noTarget), c.qualifies);
        EXPECT_EQ(noTarget, !c.qualifies);
        if (!c.qualifies) continue;
        EXPECT_EQ(board->magnetKinds, std::vector<int>{7});
        board->MagentCards();
        EXPECT_TRUE(board->isMagnetActive);
        EXPECT_TRUE(board->isClickMagnent);
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        EXPECT_EQ(CountOnBoard(7), 0);
        // Only the chosen kind is pulled; the card that covered it stays.
        EXPECT_EQ(CountOnBoard(2), 1);
        EXPECT_EQ(CardsAgainstSavedLists(), "");
    }
}

TEST_F(ToolsTest, MagnetPullsNeededKindsFirstAndAtMostThree) {
    LevelControl& level = LevelControl::I();
    // The order is set by hand and its delivered list emptied, so 3 and 4 are both still missing
    // while 1 and 2 are useless.
    level.CurOrderFormulationIDList = {3, 4};
    level.CurOrderComFormulationIDList().clear();
    // Found in the order 1, 3, 2, 4: needed ones go in front, the later found first.
    Fill({Of({{1, 10}}), Of({{3, 10}}), Of({{4, 10}, {2, 10}})});
    bool noTarget = true;
    ASSERT_TRUE(board->CheckCanUseMagentCardItem(noTarget));
    // A needed kind goes to the front and a useless one to the back: 1, then 3 1, then 3 1 2, then
    // 4 3 1 2. The magnet takes the first three, so kind 2 keeps its ten cards.
    EXPECT_EQ(board->magnetKinds, (std::vector<int>{4, 3, 1, 2}));
    board->MagentCards();
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CountOnBoard(4), 0);
    EXPECT_EQ(CountOnBoard(3), 0);
    EXPECT_EQ(CountOnBoard(1), 0);
    EXPECT_EQ(CountOnBoard(2), 10);
    // Needed kinds are delivered; the useless one only leaves the board.
    auto& got = level.CurOrderComFormulationIDList();
    EXPECT_EQ(std::count(got.begin(), got.end(), 1), 0);
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(ToolsTest, MagnetOnAUselessKindDeliversNothing) {
    LevelControl& level = LevelControl::I();
    level.CurOrderFormulationIDList = {3};
    level.CurOrderComFormulationIDList().clear();
    // Eleven cards in all: ten is the least the magnet asks for, not the number it takes, and none
    // of the kind remains.
    Fill({Of({{8, 6}}), Of({{8, 5}})});
    bool noTarget = true;
    ASSERT_TRUE(board->CheckCanUseMagentCardItem(noTarget));
    board->MagentCards();
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CountOnBoard(8), 0);
    EXPECT_TRUE(level.CurOrderComFormulationIDList().empty());
    // Pulling a useless kind does not move the level on to another order.
    EXPECT_EQ(level.CurOrderIndex(), 1);
}

}  // namespace
}  // namespace game::test
