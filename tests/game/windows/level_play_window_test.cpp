// The level-play window over a started level: outlets, bindings, layout and taps that reach the
// board through the engine's input.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/kernel/config/config_mgr.h"

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// Opens the window on a fresh run and follows it from its bound outlets to the board behind it.
// The first test checks what opening alone sets up: outlets, the overlay list, texts and box
// positions. The second turns objects into screen points with ScreenOf, taps them with TapAt, and
// looks for the effect in GameControl's selected box, the boxes' card lists and LevelControl's
// order and stock. A tap needs a few frames to be handled, and the moves it starts must settle
// before card lists are compared, so the steps depend on their order.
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
    // The outlets have different types, so they are held as plain addresses and tested for null;
    // the printed index tells which entry is missing.
    for (std::size_t i = 0; i < std::size(outlets); ++i) EXPECT_NE(outlets[i], nullptr) << i;
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    // Overlays and boxes are paired by index from here on, so unequal counts must stop the test
    // before the position loop.
    ASSERT_EQ(ctrl.cardsItems.size(), GameControl::I()->boxes.size());
    EXPECT_TRUE(ctrl.garbageAnim && ctrl.materialMeshItemParent && ctrl.materialMeshItemOriParent);
    EXPECT_NE(ctrl.gameMusicBgID, 0);
    // One deal from the full stock, the counter and the pile text from the level.
    LevelControl& level = LevelControl::I();
    EXPECT_FALSE(level.needAutoPutCards);
    EXPECT_EQ(level.curStep, -1);
    EXPECT_EQ(w->foodTransportNum->text(), std::to_string(level.WaitCardNum()));
    // The text has to contain finished over total, so a level of 8 orders must show 0/8 somewhere
    // in it.
    EXPECT_NE(w->finishRecordText->text().find("0/" + std::to_string(level.TotalOrderNum())),
              std::string::npos)
        << w->finishRecordText->text();
    // Each box sits under its overlay.
    for (std::size_t j = 0; j < ctrl.cardsItems.size(); ++j) {
        eng::Vec3 boxAt = GameControl::I()->boxes[j]->transform().position();
        // The overlay lies in screen space and the box in the world, so the overlay's point is
        // converted before comparing; depth is left out.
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
    // The position is looked up at the moment of the call, so a tap lands where the overlay is
    // then.
    auto overlay = [&](int i) {
        return ScreenOf(ctrl.cardsItems[std::size_t(i)]->canPlayce->object());
    };
    // Two open boxes whose tops match.
    int from = -1, to = -1;
    // Takes the first ordered pair among the first six boxes: with tops 2, 5, 7, 2, 1, 5 it gives
    // from 0 and to 3. The outer loop ends once from is set, and the assertion below stops the
    // test if no two tops match.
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
    // The lifted cards must all be ready to move before the second tap, which otherwise could come
    // while they are still rising.
    ASSERT_GT(
        run.RunUntil([&] { return board.boxes[std::size_t(from)]->AllCardIsWaitMove(false); }, 200),
        0);
    // Read after the lift and before the second tap, so the growth checked below belongs to this
    // move.
    std::size_t toBefore = board.boxes[std::size_t(to)]->CardIDs().size();
    TapAt(overlay(to));
    run.Frames(3);
    // The selection clears within the few frames after the tap, while the card list is compared
    // only after settling.
    EXPECT_EQ(board.curSelectBoxIndex, -1);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_GT(board.boxes[std::size_t(to)]->CardIDs().size(), toBefore);

    // The deal button.
    int stock = LevelControl::I().WaitCardNum();
    TapAt(ScreenOf(PlayWindow()->foodTransportBtn->object()));
    run.Frames(3);
    // Only a drop is asked for, since the size of a deal is not fixed here.
    EXPECT_LT(LevelControl::I().WaitCardNum(), stock);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(PlayWindow()->foodTransportNum->text(),
              std::to_string(LevelControl::I().WaitCardNum()));

    // A lifted run of ten that the order does not need goes to the trash, exactly that run;
    // a needed run is refused there and delivered at the cup.
    LevelControl& level = LevelControl::I();
    // A copy, because serving the cup may move the level on to another order while needed is still
    // read at the end.
    const std::vector<int> needed = level.CurOrderFormulationIDList;
    ASSERT_FALSE(needed.empty());
    std::vector<int> spare;
    // Collects kinds the current order does not ask for. Two are required: one for the useless
    // run, the other as the card beneath both runs.
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation)
        if (std::find(needed.begin(), needed.end(), id) == needed.end()) spare.push_back(id);
    ASSERT_GE(spare.size(), 2u);
    const int k = needed.front(), u = spare[0];
    // The search starts at box 1, so box 0 is not refilled, and locked boxes are passed over.
    std::vector<int> open;
    for (int i = 1; i < int(board.boxes.size()); ++i)
        if (board.boxes[std::size_t(i)]->boxInfo().IsUnlock()) open.push_back(i);
    ASSERT_GE(open.size(), 2u);
    std::vector<int> useless(10, u), wanted(10, k);
    // The front of a list is the bottom of the stack. Each list becomes eleven cards, one spare[1]
    // under ten alike, so taking the run leaves exactly one card to check for.
    useless.insert(useless.begin(), spare[1]);
    wanted.insert(wanted.begin(), spare[1]);
    ASSERT_TRUE(FillOpenBoxes(run, open, {useless, wanted}));
    // Emptied so that k counts as still owed to the order and the run of it is wanted.
    level.CurOrderComFormulationIDList().clear();
    ASSERT_TRUE(player.Settle()) << player.Why();
    // An assertion inside this lambda leaves the lambda and not the test, so the steps after a
    // failed lift still run.
    auto lift = [&](int i) {
        TapAt(overlay(i));
        run.Frames(3);
        ASSERT_EQ(board.curSelectBoxIndex, i);
        ASSERT_GT(run.RunUntil(
                      [&] { return board.boxes[std::size_t(i)]->AllCardIsWaitMove(false); }, 200),
                  0);
    };
    const int t = open[0], c = open[1];
    lift(t);
    TapAt(ScreenOf(PlayWindow()->gartbage->object()));
    run.Frames(3);
    EXPECT_EQ(board.curSelectBoxIndex, -1);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(board.boxes[std::size_t(t)]->CardIDs(), std::vector<int>{spare[1]});
    lift(c);
    TapAt(ScreenOf(PlayWindow()->gartbage->object()));
    run.Frames(3);
    ASSERT_TRUE(player.Settle()) << player.Why();
    // The refused run is back in full: all eleven cards, in the same order.
    EXPECT_EQ(board.boxes[std::size_t(c)]->CardIDs(), wanted);
    // Taken before the delivery, since that may finish the order.
    const int index = level.CurOrderIndex();
    lift(c);
    TapAt(ScreenOf(PlayWindow()->milkTeaCup->object()));
    run.Frames(3);
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(board.boxes[std::size_t(c)]->CardIDs(), std::vector<int>{spare[1]});
    // With an order of 3 and 5, k is 3 and the completed list becomes just 3. With an order of 3
    // alone, the delivery finishes it and the index goes up by one, for example from 0 to 1.
    if (needed.size() > 1) {
        EXPECT_EQ(level.CurOrderComFormulationIDList(), std::vector<int>{k});
    } else {
        EXPECT_EQ(level.CurOrderIndex(), index + 1);
    }
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
