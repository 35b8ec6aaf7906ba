// The board as a player sees it, headless, into the build folder's screenshots: the four box
// states after a deal, a lifted run, cards in the middle of a flip, and a board tip.
#include <gtest/gtest.h>

#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

TEST(BoardShots, BoxStatesLiftedRunFlipAndTip) {
    TempDir dir("shots");
    GameRun run(dir.path, true, 21);
    ScriptedPlayer player(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.Shot("start_menu.png");
    run.StartMenu()->OnStartClick();
    ASSERT_TRUE(player.Settle()) << player.Why();
    GameControl& board = *GameControl::I();
    board.PutCards(true);
    run.Frames(8);
    run.Shot("deal_in_flight.png");
    ASSERT_TRUE(player.Settle()) << player.Why();
    // Open boxes with cards; an order box, a video box and a level-pass box locked.
    run.Shot("box_states.png");
    int from = -1, to = -1;
    for (int s = 0; s < 6 && from < 0; ++s)
        for (int t = 0; t < 6; ++t)
            if (s != t && board.boxes[std::size_t(s)]->GetTopCardID() ==
                              board.boxes[std::size_t(t)]->GetTopCardID()) {
                from = s;
                to = t;
                break;
            }
    ASSERT_GE(from, 0);
    board.ClickBox(from);
    ASSERT_EQ(board.curSelectBoxIndex, from);
    ASSERT_TRUE(run.RunUntil(
                    [&] { return board.boxes[std::size_t(from)]->AllCardIsWaitMove(false); }, 120) >
                0);
    run.Shot("lifted_run.png");
    board.ClickBox(to);
    ASSERT_EQ(board.curSelectBoxIndex, -1);
    run.Frames(14);
    run.Shot("cards_mid_flip.png");
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    board.ShowTip(LevelControl::I().langConfigHelper.Tip_NoBox());
    run.Frames(2);
    run.Shot("board_tip.png");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
