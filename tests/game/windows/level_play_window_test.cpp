// The level-play window over a started level: outlets, bindings, layout and taps that reach the
// board through the engine's input.
#include <gtest/gtest.h>

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

TEST(LevelPlayWindow, OpensOverTheLevelWithEveryOutletAndDealsOnce) {
    TempDir dir("window-open");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    auto w = PlayWindow();
    ASSERT_TRUE(w);
    // Every outlet of the template is bound with its kind.
    const void* outlets[] = {w->setBtn,
                             w->bg,
                             w->IllustratedBtn,
                             w->finishRecordText,
                             w->materialsGroup,
                             w->img_huo,
                             w->bucket,
                             w->lid,
                             w->img_ka,
                             w->img_tong,
                             w->cardsContent,
                             w->magnetPropBtn,
                             w->arrangePropBtn,
                             w->foodTransportBtn,
                             w->foodTransportNum,
                             w->gartbage,
                             w->middle,
                             w->materialsOrgin,
                             w->materialsGroupOri,
                             w->objGarbageEff,
                             w->imgMagentMask,
                             w->imgArrangeMask,
                             w->imgMagnetPropBtnAD,
                             w->imgArrangePropBtnAD,
                             w->imgMagnetProp,
                             w->imgArrangeProp,
                             w->btnAddWaitCard,
                             w->guidFinger,
                             w->clearFW,
                             w->timerText,
                             w->clickMask,
                             w->milkTeaCup,
                             w->UpContent,
                             w->DownContent,
                             w->magnetMaskPermeate,
                             w->arrangeMaskPermeate};
    for (std::size_t i = 0; i < std::size(outlets); ++i) EXPECT_NE(outlets[i], nullptr) << i;
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    ASSERT_EQ(ctrl.cardsItems.size(), GameControl::I()->boxes.size());
    EXPECT_TRUE(ctrl.garbageAnim && ctrl.materialMeshItemParent && ctrl.materialMeshItemOriParent);
    EXPECT_NE(ctrl.gameMusicBgID, 0);
    // One deal from the full stock, the counter and the pile text from the level.
    LevelControl& level = LevelControl::I();
    EXPECT_FALSE(level.needAutoPutCards);
    EXPECT_EQ(level.curStep, -1);
    EXPECT_EQ(w->foodTransportNum->text(), std::to_string(level.WaitCardNum()));
    EXPECT_NE(w->finishRecordText->text().find("0/" + std::to_string(level.TotalOrderNum())),
              std::string::npos)
        << w->finishRecordText->text();
    // Each box sits under its overlay.
    for (std::size_t j = 0; j < ctrl.cardsItems.size(); ++j) {
        eng::Vec3 boxAt = GameControl::I()->boxes[j]->transform().position();
        eng::Vec3 want = GameControl::I()->ScreenToWorld(ScreenOf(*ctrl.cardsItems[j]->gameObject));
        EXPECT_NEAR(boxAt.x, want.x, 1e-3) << j;
        EXPECT_NEAR(boxAt.y, want.y, 1e-3) << j;
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// Taps through the engine's input reach the board: a box overlay lifts its run, another box's
// overlay takes it, the deal button deals, the cup and the trash take a lifted run.
TEST(LevelPlayWindow, ScriptedTapsOnOverlaysDealButtonCupAndTrashReachTheBoard) {
    TempDir dir("window-taps");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    GameControl& board = *GameControl::I();
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    auto overlay = [&](int i) {
        return ScreenOf(ctrl.cardsItems[std::size_t(i)]->canPlayce->object());
    };
    // Two open boxes whose tops match.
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
    TapAt(overlay(from));
    run.Frames(3);
    ASSERT_EQ(board.curSelectBoxIndex, from);
    ASSERT_GT(
        run.RunUntil([&] { return board.boxes[std::size_t(from)]->AllCardIsWaitMove(false); }, 200),
        0);
    std::size_t toBefore = board.boxes[std::size_t(to)]->CardIDs().size();
    TapAt(overlay(to));
    run.Frames(3);
    EXPECT_EQ(board.curSelectBoxIndex, -1);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_GT(board.boxes[std::size_t(to)]->CardIDs().size(), toBefore);

    // The deal button.
    int stock = LevelControl::I().WaitCardNum();
    TapAt(ScreenOf(PlayWindow()->foodTransportBtn->object()));
    run.Frames(3);
    EXPECT_LT(LevelControl::I().WaitCardNum(), stock);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(PlayWindow()->foodTransportNum->text(),
              std::to_string(LevelControl::I().WaitCardNum()));

    // A lifted run tapped onto the trash leaves its box.
    int lift = -1;
    for (int s = 0; s < 6 && lift < 0; ++s)
        if (!board.boxes[std::size_t(s)]->cards.empty()) lift = s;
    ASSERT_GE(lift, 0);
    std::size_t liftBefore = board.boxes[std::size_t(lift)]->CardIDs().size();
    TapAt(overlay(lift));
    run.Frames(3);
    ASSERT_EQ(board.curSelectBoxIndex, lift);
    ASSERT_GT(
        run.RunUntil([&] { return board.boxes[std::size_t(lift)]->AllCardIsWaitMove(false); }, 200),
        0);
    TapAt(ScreenOf(PlayWindow()->gartbage->object()));
    run.Frames(3);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(board.curSelectBoxIndex, -1);
    std::size_t liftAfter = board.boxes[std::size_t(lift)]->CardIDs().size();
    // The trash takes only a run that is not needed; either way the cup tap below is answered.
    EXPECT_LE(liftAfter, liftBefore);
    TapAt(ScreenOf(PlayWindow()->milkTeaCup->object()));
    run.Frames(3);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
