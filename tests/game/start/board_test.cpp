// The board's components in the shipped level scene: drops, the move queue's pace, the cup
// that completes an order, refusals, the stuck popup, covering windows and the level's saved
// data paths.
#include <gtest/gtest.h>

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box_control.h"
#include "game/windows/cards_item.h"
#include "game/windows/fail_remind_ui.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

class BoardTest : public BoardFixture {
protected:
    BoardTest() : BoardFixture("board-", 3) {}
    void SetUp() override {
        ASSERT_TRUE(StartLevel()) << player.Why();
        TakeBoard();
    }
    // The box holds these kinds, its cards built from them.
    void Fill(int i, std::vector<int> ids) {
        box(i).RemoveAllCards();
        box(i).CardIDs() = std::move(ids);
        box(i).isInitOver = false;
        box(i).InitCards();
        ASSERT_GT(run.RunUntil([&] { return box(i).cards.size() == box(i).CardIDs().size(); }, 300),
                  -2);
        ASSERT_EQ(box(i).cards.size(), box(i).CardIDs().size());
    }
    void Lift(int i) {
        board->ClickBox(i);
        ASSERT_EQ(board->curSelectBoxIndex, i);
        ASSERT_GT(run.RunUntil([&] { return box(i).AllCardIsWaitMove(false); }, 200), 0);
    }
};

TEST_F(BoardTest, ARunOfThreeDropsOntoFifteenWithoutALimit) {
    Fill(0, std::vector<int>(15, 4));
    Fill(1, {7, 4, 4, 4});
    Lift(1);
    EXPECT_EQ(box(1).upNum, 3);
    board->ClickBox(0);
    EXPECT_EQ(board->curSelectBoxIndex, -1);
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(box(0).CardIDs().size(), 18u);
    EXPECT_EQ(box(1).CardIDs(), std::vector<int>{7});
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_EQ(box(0).GetCanInCardNum(), 0);
}

// A tap anywhere on an empty box's overlay drops the lifted run there, however tall the
// neighbouring stacks have grown: no card of another box lies within the tap radius of it.
TEST_F(BoardTest, ATapOnAnEmptyBoxsOverlayDropsThereBesideTallStacks) {
    std::vector<int> tall;
    for (int i = 0; i < 20; ++i) tall.push_back(i < 12 ? 2 + i % 3 : 9);
    // Row one: 0 empty, 1 tall, 2 empty, 3 tall, 4 the run; row two: 5 tall, under box 0.
    for (int t : {1, 3, 5}) Fill(t, tall);
    Fill(0, {});
    Fill(2, {});
    Fill(4, {7});
    struct Case {
        const char* name;
        int empty;
    } cases[] = {{"between two tall row neighbours", 2}, {"above a tall stack", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& item = MainLevelPlayUICtrl::I().cardsItems[std::size_t(c.empty)];
        ASSERT_TRUE(item && item->canClickRect());
        eng::Vec2 corner[4];
        item->canClickRect()->screenCorners(corner);
        eng::Vec2 centre = (corner[0] + corner[2]) * 0.5f;
        std::vector<eng::Vec2> points = {centre};
        for (eng::Vec2 k : corner) points.push_back(k + (centre - k) * 0.05f);
        for (eng::Vec2 point : points) {
            SCOPED_TRACE(testing::Message() << "tap at " << point.x << "," << point.y);
            Lift(4);
            board->CheckClickBoxCard(point, c.empty);
            ASSERT_TRUE(player.SettleBoard()) << player.Why();
            EXPECT_EQ(box(c.empty).CardIDs(), std::vector<int>{7});
            for (int t : {1, 3, 5}) EXPECT_EQ(box(t).CardIDs(), tall) << "box " << t;
            // The run goes back for the next tap.
            if (box(c.empty).CardIDs().empty()) continue;
            Lift(c.empty);
            board->ClickBox(4);
            ASSERT_TRUE(player.SettleBoard()) << player.Why();
            ASSERT_EQ(box(4).CardIDs(), std::vector<int>{7});
        }
    }
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(BoardTest, RefusalsLowerTheRunAndEndTheSelection) {
    Fill(0, {4, 4});
    Fill(1, {5});
    Lift(0);
    board->ClickBox(1);  // another kind
    EXPECT_EQ(board->curSelectBoxIndex, -1);
    ASSERT_TRUE(player.SettleBoard());
    Lift(0);
    board->ClickBox(0);  // the same box again
    EXPECT_EQ(board->curSelectBoxIndex, -1);
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_EQ(box(0).CardIDs(), (std::vector<int>{4, 4}));
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    // A locked box's index lowers the lifted run.
    Lift(0);
    EXPECT_TRUE(board->CheckClickBoxCard({-5000, -5000}, 8));
    EXPECT_EQ(board->curSelectBoxIndex, -1);
    EXPECT_FALSE(board->CheckClickBoxCard({-5000, -5000}, -1));
}

TEST_F(BoardTest, FiveQueuedMovesLeaveTheBoxOneFrameApartOverFourGaps) {
    Fill(0, {1, 2, 3, 4, 5});
    Box& b = box(0);
    for (int i = 0; i < 5; ++i)
        b.cardMoveDatas.emplace_back(b.cards[std::size_t(i)].get(), Box::SlotPoint(i), eng::Vec3{},
                                     0.1f, 1.0f, std::function<void()>());
    std::vector<double> released;
    std::size_t left = b.cardMoveDatas.size();
    for (int f = 0; f < 60 && released.size() < 5; ++f) {
        run.player->frame();
        if (b.cardMoveDatas.size() < left) {
            EXPECT_EQ(left - b.cardMoveDatas.size(), 1u);  // one per frame at most
            left = b.cardMoveDatas.size();
            released.push_back(run.player->time().time);
        }
    }
    ASSERT_EQ(released.size(), 5u);
    EXPECT_GE(released.back() - released.front(), 4 * 0.05 - 1e-6);
    EXPECT_LE(released.back() - released.front(), 4 * 0.05 + 4 / 60.0 + 1e-6);
}

TEST_F(BoardTest, ACompletingCupFlightSendsTheOrderOnceAfterEveryCardLanded) {
    LevelControl& level = LevelControl::I();
    int k = 9;
    level.CurOrderFormulationIDList = {k};
    level.CurOrderComFormulationIDList().clear();
    int sent = 0;
    gf::MsgDispatcher::EventHandler count = [&](const gf::Args&) { ++sent; };
    gf::MsgDispatcher::AddEventListener("ComOneOrder", count);
    Fill(2, std::vector<int>(10, k));
    Lift(2);
    board->ClickCup();
    // The saved list still lists the run until the flight has ended.
    EXPECT_EQ(box(2).CardIDs().size(), 10u);
    EXPECT_TRUE(box(2).cards.empty());
    EXPECT_TRUE(level.CurOrderComFormulationIDList().empty());
    EXPECT_EQ(board->lastCommitBoxIndex, 2);
    for (int f = 0; f < 400 && sent == 0; ++f) {
        player.Frame();
        // Before the order goes out, cards are still flying or the callbacks still wait.
        if (sent == 0) {
            EXPECT_FALSE(board->CheckOverFlyToCup() &&
                         !MainLevelPlayUICtrl::I().HasPendingCallBacks());
        }
    }
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(box(2).CardIDs().empty());
    EXPECT_EQ(board->lastCommitBoxIndex, -1);
    EXPECT_EQ(level.CurOrderIndex(), 2);
    player.Frame();
    player.Frame();
    EXPECT_EQ(sent, 1);
    gf::MsgDispatcher::RemoveEventListener("ComOneOrder", count);
}

TEST_F(BoardTest, RunsOfNineAndUselessRunsAtTheCupAndTheTrash) {
    LevelControl& level = LevelControl::I();
    level.CurOrderFormulationIDList = {9};
    level.CurOrderComFormulationIDList().clear();
    Fill(0, std::vector<int>(9, 9));
    Lift(0);
    board->ClickCup();  // nine: refused, lowered
    EXPECT_EQ(board->curSelectBoxIndex, -1);
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_EQ(box(0).CardIDs().size(), 9u);
    Fill(1, std::vector<int>(10, 9));
    Lift(1);
    board->ClickGarbage();  // needed and missing: the trash refuses
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_EQ(box(1).CardIDs().size(), 10u);
    Fill(3, std::vector<int>(10, 6));
    Lift(3);
    board->ClickGarbage();  // useless: gone
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_TRUE(box(3).CardIDs().empty());
    Fill(4, std::vector<int>(10, 6));
    Lift(4);
    board->ClickCup();  // useless at the cup: flies, delivers nothing
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_TRUE(box(4).CardIDs().empty());
    EXPECT_TRUE(level.CurOrderComFormulationIDList().empty());
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(BoardTest, AStuckBoardOpensTheFailPopupOnce) {
    for (int i = 0; i < 6; ++i) {
        std::vector<int> ids(15, 1);
        ids.back() = 10 + i;
        Fill(i, ids);
    }
    EXPECT_FALSE(board->CheckCanMove(false));
    EXPECT_FALSE(board->CheckCanMove(false));
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    run.Frames(10);
    EXPECT_NE(ui.GetUI<MainMenu::FailRemindUI>(), nullptr);
    EXPECT_EQ(run.Count("LoadPrefabUI/MainMenu/FailRemindUI"), 1);
    // The popup covers the board.
    EXPECT_EQ(board->openTopUINum, 1);  // the start menu closed before
    EXPECT_FLOAT_EQ(board->sceneCamera->depth, 9);
}

TEST_F(BoardTest, ClogOffersClearPopupAfterIdleTime) {
    int offers = 0;
    gf::MsgDispatcher::EventHandler count = [&](const gf::Args&) { ++offers; };
    gf::MsgDispatcher::AddEventListener("CanPopRemoveCardUI", count);
    for (int i = 0; i < 6; ++i) Fill(i, {1, 20 + i});
    board->CheckNeedPopRemoveCardUI(false, false);
    ASSERT_TRUE(board->isBeginCheckClear);
    ASSERT_NE(board->timerId, -1);
    run.Frames(60 * 8 + 10);  // noAnyOperatCD seconds of game time
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(board->isBeginCheckClear);
    EXPECT_EQ(board->timerId, -1);
    // The offer opened the clear popup over the paused game; the player closes it.
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    EXPECT_NE(ui.GetUI("clearRemindUI"), nullptr);
    run.Frames(4);
    ui.CloseForName("clearRemindUI");
    run.Frames(4);
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
    // With the countdown running the offer is held back, the condition still disarmed.
    board->StartClearUITimer();
    EXPECT_TRUE(board->isTiming);
    board->CheckNeedPopRemoveCardUI(false, false);
    run.Frames(60 * 8 + 10);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(board->isBeginCheckClear);
    run.Frames(60 * 3);  // the 10-s countdown ends
    EXPECT_FALSE(board->isTiming);
    EXPECT_EQ(board->clearUICountdown, 0);
    // An empty open box: never clogged.
    Fill(0, {});
    board->CheckNeedPopRemoveCardUI(false, false);
    EXPECT_FALSE(board->isBeginCheckClear);
    gf::MsgDispatcher::RemoveEventListener("CanPopRemoveCardUI", count);
}

TEST_F(BoardTest, ADealSpawnsOneCardPerFrameAsManyAsItDrew) {
    LevelControl& level = LevelControl::I();
    int stock = level.WaitCardNum();
    // The level-play window dealt once when it opened.
    int before = 0;
    for (int i = 0; i < 6; ++i) before += int(box(i).CardIDs().size());
    board->PutCards(false);
    ASSERT_TRUE(board->isDealing);
    int drawn = board->dealSpawnCount;
    EXPECT_EQ(drawn, 30);  // six open boxes, five each
    EXPECT_EQ(level.WaitCardNum(), stock - drawn);
    board->PutCards(false);  // refused while one runs
    EXPECT_EQ(level.WaitCardNum(), stock - drawn);
    // One request per frame; only the first answers, while the template loads, may come
    // together.
    int firstFrame = -1, lastFrame = -1;
    std::size_t seen = 0;
    for (int f = 0; f < 400 && board->pendingArrivals > 0; ++f) {
        run.player->frame();
        if (board->pendingArrivals > 0 && board->flyingCards.size() > seen) {
            seen = board->flyingCards.size();
            if (firstFrame < 0) firstFrame = f;
            lastFrame = f;
        }
    }
    EXPECT_EQ(board->pendingArrivals, 0);
    EXPECT_GE(lastFrame - firstFrame, drawn / 2);
    int dealt = -before;
    for (int i = 0; i < 6; ++i) dealt += int(box(i).CardIDs().size());
    EXPECT_EQ(dealt, drawn);
    EXPECT_FALSE(board->putCardParent->isShow);
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(BoardTest, CoveringWindowsCountNeverBelowZero) {
    int now = board->openTopUINum;
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    EXPECT_EQ(board->openTopUINum, now + 1);
    for (int i = 0; i < now + 3; ++i) gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    EXPECT_EQ(board->openTopUINum, 0);
}

TEST_F(BoardTest, OrderUnlocksBadGuideEntriesAndOrdersOutsideTheList) {
    BoxControl& boxes = BoxControl::I();
    EXPECT_FALSE(boxes.boxInfos[6].IsUnlock());
    boxes.CheckComOrderUnlockBox(2);
    EXPECT_TRUE(boxes.boxInfos[6].IsUnlock());
    EXPECT_FALSE(boxes.boxInfos[7].IsUnlock());
    EXPECT_TRUE(boxes.CheckPassLevelUnlockBox());
    boxes.ResetBoxState();
    EXPECT_FALSE(boxes.boxInfos[6].IsUnlock());

    int warnings = int(run.Problems().size());
    boxes.guideCards = {"0_1_2", "bad", "99_1_1", "1_2_x"};
    box(0).CardIDs().clear();
    boxes.InitGuideCardData();
    EXPECT_EQ(box(0).CardIDs(), (std::vector<int>{1, 1}));
    EXPECT_EQ(int(run.Problems().size()) - warnings, 3);

    LevelControl& level = LevelControl::I();
    level.SetCurOrderIndex(level.TotalOrderNum() + 1);
    EXPECT_EQ(level.GetCurOrderFormulationIDs(), nullptr);
    EXPECT_EQ(run.Count("不存在奶茶id为0的奶茶"), 1);
}

}  // namespace
}  // namespace game::test
