// Runs, drops, cup and trash answers, taps and the two board watchers.
#include <gtest/gtest.h>

#include "game/play/board/board_rules.h"

namespace game {
namespace {

using V = std::vector<int>;

// Exercises the board rules as plain functions on vectors of kinds, so no board or scene is
// needed. A list runs from the bottom card to the top one, which makes the end of the vector the
// card that decides a drop. Some rules feed others: the answer of IsUseless goes into Cup and
// TrashTakes, and a NearestCard gathers its offers before Tap reads it. The two watchers, CanMove
// and Clog, look at the same boxes but may disagree.
TEST(BoardRules, RunsAndDrops) {
    EXPECT_EQ(BoardRules::TopRunLength({7, 3, 3, 3}), 3);
    EXPECT_EQ(BoardRules::TopRunLength({}), 0);
    EXPECT_TRUE(BoardRules::CanPutTo({5}, {}));
    EXPECT_TRUE(BoardRules::CanPutTo({1, 5}, {5}));
    EXPECT_FALSE(BoardRules::CanPutTo({5}, {4}));
    V ten(10, 6), nine(9, 6);
    // The odd card goes in at the bottom, so this list also holds ten cards. It fails for its run
    // of nine, not for its length.
    nine.insert(nine.begin(), 2);
    EXPECT_TRUE(BoardRules::IsSameTopTen(ten));
    EXPECT_FALSE(BoardRules::IsSameTopTen(nine));
}

TEST(BoardRules, CupAndTrash) {
    V needed{1, 2, 3}, delivered{2};
    struct Case {
        int upNum, kind;
        BoardRules::CupAnswer cup;
        bool trash;
    };
    const Case cases[] = {
        {9, 1, BoardRules::CupAnswer::Refuse, false},           // run of 9: refused, needed
        {9, 7, BoardRules::CupAnswer::Refuse, false},           // run of 9: trash wants 10
        {10, 1, BoardRules::CupAnswer::SendAndDeliver, false},  // needed and missing
        {10, 2, BoardRules::CupAnswer::Send, true},             // needed but delivered
        {10, 7, BoardRules::CupAnswer::Send, true},  // not needed: flies, delivers nothing
        {14, 7, BoardRules::CupAnswer::Send, true},
    };
    for (const Case& c : cases) {
        // With these lists kind 1 is still wanted, while 2 (already delivered) and 7 (not in the
        // order) both come out useless.
        bool useless = BoardRules::IsUseless(c.kind, needed, delivered);
        EXPECT_EQ(BoardRules::Cup(c.upNum, c.kind, useless), c.cup) << c.upNum << " " << c.kind;
        EXPECT_EQ(BoardRules::TrashTakes(c.upNum, useless), c.trash) << c.upNum << " " << c.kind;
    }
}

TEST(BoardRules, TapNearestUnderOneUnitElseTheIndex) {
    using A = BoardRules::TapAction;
    BoardRules::NearestCard near({0, 0, 0});
    near.Offer(3, {0.99f, 0, 0});
    near.Offer(4, {0.99f, 0, 0});  // a tie: the first wins
    auto r = BoardRules::Tap(near, -1, true);
    EXPECT_EQ(r.action, A::ClickNearest);
    EXPECT_EQ(r.box, 3);
    // The answer stays false even though a card was clicked; in this test it is true only when the
    // tap falls back to a valid index.
    EXPECT_FALSE(r.answer);

    BoardRules::NearestCard far({0, 0, 0});
    // The limit is strict: 0.99 is a hit, exactly 1.0 is not.
    far.Offer(3, {1.0f, 0, 0});
    EXPECT_EQ(BoardRules::Tap(far, -1, true).action, A::None);
    EXPECT_FALSE(BoardRules::Tap(far, -1, true).answer);
    EXPECT_EQ(BoardRules::Tap(far, 2, true).action, A::ClickIndex);
    EXPECT_TRUE(BoardRules::Tap(far, 2, true).answer);
    // The same valid index with the last argument false lowers the selected card instead of
    // clicking.
    EXPECT_EQ(BoardRules::Tap(far, 2, false).action, A::LowerSelected);

    BoardRules::NearestCard depth({0, 0, 0});
    // 0.36 + 0.81 = 1.17, so the distance is about 1.08 and misses. Measured in x and y alone it
    // would be 0.6 and count as a hit.
    depth.Offer(1, {0.6f, 0, 0.9f});  // full three-dimensional distance
    EXPECT_EQ(BoardRules::Tap(depth, -1, true).action, A::None);
}

TEST(BoardRules, StuckAndCloggedBoards) {
    // Full boxes of fifteen. The first three get a single odd card on top, so no two of their tops
    // match and none has a run to send.
    V full4(15, 1), full5(15, 2), full6(15, 3), full6run(15, 1);
    full4.back() = 4;
    full5.back() = 5;
    full6.back() = 6;
    // Indexes 5 to 14 become 6: a run of ten over five cards of kind 1, just enough for the cup.
    for (int i = 5; i < 15; ++i) full6run[std::size_t(i)] = 6;
    V empty, twelve(12, 1);
    // BoxLook keeps a pointer to the list, so pass named vectors that outlive the cases; a
    // temporary would leave it dangling.
    auto look = [](const V& ids, bool open = true) { return BoxLook{open, &ids, int(ids.size())}; };
    V shortRun{4, 7, 7}, sevenTop{2, 7}, twelveTopped(12, 1);
    twelveTopped.back() = 9;
    struct Case {
        std::vector<BoxLook> boxes;
        bool canMove;         // while cards can still be dealt
        bool canMoveNoStock;  // with nothing left to deal
        BoardRules::ClogAnswer clog;
    };
    // A second list with the same top as full4, made after that top was set, so that two different
    // boxes match.
    V full4b = full4;
    const Case cases[] = {
        {{look(full4), look(empty)}, true, true, BoardRules::ClogAnswer::EmptyBox},
        {{look(full4), look(full5), look(full4b)}, true, true, BoardRules::ClogAnswer::TopsMatch},
        {{look(full4), look(full5), look(full6run)}, true, true, BoardRules::ClogAnswer::Clogged},
        {{look(full4), look(full5), look(full6)}, false, false, BoardRules::ClogAnswer::Clogged},
        {{look(full4), look(full5), look(full6), look(empty, false)},
         false,
         false,
         BoardRules::ClogAnswer::Clogged},  // locked boxes are not looked at
        // Twelve of a kind can go to the cup, stock or none; room only helps while a deal can
        // fill it.
        {{look(full4), look(twelve)}, true, true, BoardRules::ClogAnswer::Clogged},
        {{look(shortRun), look(twelveTopped)}, true, false, BoardRules::ClogAnswer::Clogged},
        {{look(shortRun), look(twelve), look(sevenTop)},
         true,
         true,
         BoardRules::ClogAnswer::TopsMatch},
        {{BoxLook{true, nullptr, 0}}, true, true, BoardRules::ClogAnswer::EmptyBox},
    };
    // CanMove and Clog are checked on the same boxes because they differ on purpose. In row 2 the
    // run of ten can still go to the cup, so a move exists, yet Clog looks only for an empty box
    // or equal tops and answers Clogged.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(BoardRules::CanMove(cases[i].boxes, 15, true), cases[i].canMove) << i;
        EXPECT_EQ(BoardRules::CanMove(cases[i].boxes, 15, false), cases[i].canMoveNoStock) << i;
        EXPECT_EQ(BoardRules::Clog(cases[i].boxes), cases[i].clog) << i;
    }
}

TEST(BoardRules, CrossDirectionIsTheDominantSignedAxis) {
    EXPECT_EQ(BoardRules::CrossDirection({2, 0, 0}, {-1, 0.5f, 0}), (eng::Vec3{-1, 0, 0}));
    EXPECT_EQ(BoardRules::CrossDirection({0, 0, 0}, {0.5f, 2, 0}), (eng::Vec3{0, 1, 0}));
    EXPECT_EQ(BoardRules::CrossDirection({0, 0, 0}, {0.5f, -2, 0}), (eng::Vec3{0, -1, 0}));
    // Two equal points have no dominant axis; the result is then up, not a zero vector.
    EXPECT_EQ(BoardRules::CrossDirection({1, 1, 0}, {1, 1, 0}), (eng::Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace game
