// Quick hands on the level-play window: taps on the box overlays and the cup while the run that
// completes an order is still flying to the cup. The order completes once, the last order of
// a level stays finished, every saved list comes back as its box after a restart, and the
// boxes answer from the cards they show. A board with room but nothing left to deal opens the
// fail popup once the offer of extra cards is declined.
#include <gtest/gtest.h>

#include "game/windows/fail_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "game/windows/level_tips_ui.h"
#include "tests/game/windows/quick_hands_fixture.h"

namespace game::test {
namespace {

using V = std::vector<int>;

V Stack(int kind, int n, V below = {}) {
    below.insert(below.end(), std::size_t(n), kind);
    return below;
}

class QuickHandsTest : public ::testing::Test {
protected:
    QuickHandsTest()
        : dir("quick-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(std::make_unique<GameRun>(dir.path, false, 21)),
          player(std::make_unique<ScriptedPlayer>(*run)),
          hands(std::make_unique<QuickHands>(*run, *player)) {}
    void SetUp() override {
        ASSERT_TRUE(OpenLevelWindow(*run, *player)) << player->Why();
        open = hands->OpenBoxes();
        ASSERT_GE(open.size(), 4u);
    }
    // While the first run that completes the order flies, a second run of the same kind from
    // box `second` is lifted through its overlay and served at the cup.
    void ServeTwiceInOneFlight(int first, int second) {
        ASSERT_TRUE(hands->ServeToCup(first)) << player->Why();
        hands->Frames(6);
        ASSERT_TRUE(hands->Flying());
        hands->Tap(hands->Overlay(second));
        hands->Frames(6);
        ASSERT_EQ(hands->board().curSelectBoxIndex, second);
        ASSERT_TRUE(hands->Flying());
        hands->Tap(hands->Cup());
        hands->Frames(3);
        ASSERT_TRUE(hands->Flying()) << "the first run landed before the second tap";
    }

    TempDir dir;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<ScriptedPlayer> player;
    std::unique_ptr<QuickHands> hands;
    std::vector<int> open;
};

// The second run is not needed any more: it flies to the cup and delivers nothing; the order
// completes once and pays its reward once.
TEST_F(QuickHandsTest, ASecondRunServedDuringTheCompletingFlightCompletesNothing) {
    LevelControl& level = LevelControl::I();
    int k = hands->LeaveLastFormulation();
    V spare = hands->SpareKinds(4);
    ASSERT_TRUE(
        hands->Fill({spare[2]}, {Stack(k, 10, {spare[0]}), Stack(k, 10, {spare[1]}), {spare[3]}}))
        << player->Why();
    OrderLog orders;
    const int index = level.CurOrderIndex();
    const int stock = level.WaitCardNum();
    ServeTwiceInOneFlight(open[0], open[1]);
    ASSERT_NE(hands->OrderPopup(), nullptr);
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    EXPECT_EQ(orders.indices, V{index});
    EXPECT_EQ(level.CurOrderIndex(), index + 1);
    const auto* row = gf::ConfigMgr::Instance().dicOrders.Find(index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(level.WaitCardNum(), stock + row->oneFoodReward);
    EXPECT_EQ(hands->Shown(open[0]), V{spare[0]});
    EXPECT_EQ(hands->Shown(open[1]), V{spare[1]});
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

// On the last order the second run cannot move the level past its end: the level stays
// finished and the popup offers the day's end.
TEST_F(QuickHandsTest, TheLastOrderOfALevelStaysFinishedUnderASecondRun) {
    LevelControl& level = LevelControl::I();
    const int total = level.TotalOrderNum();
    while (level.CurOrderIndex() < total) {
        std::string open;
        ASSERT_TRUE(hands->NextOrderByGm()) << level.CurOrderIndex() << " " << player->Why() <<
            [&] {
                for (const auto& [name, w] : gf::GameFrameEntry::GetModule<gf::UIModule>().UIList())
                    open += " " + name + (w->isInstance ? "+" : "-");
                for (auto& p : run->Problems()) open += "\n" + p;
                return open;
            }();
    }
    int k = hands->LeaveLastFormulation();
    V spare = hands->SpareKinds(4);
    ASSERT_TRUE(hands->Fill({spare[2]}, {Stack(k, 10, {spare[0]}), Stack(k, 10), {spare[3]}}))
        << player->Why();
    OrderLog orders;
    ServeTwiceInOneFlight(open[0], open[1]);
    auto popup = hands->OrderPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    EXPECT_EQ(orders.indices, V{total});
    EXPECT_EQ(level.CurOrderIndex(), total + 1);
    EXPECT_TRUE(level.IsComLevel());
    EXPECT_TRUE(popup->isLatest);
    // "继续" leads to the day's end, the level still finished.
    hands->Frames(30);
    ASSERT_TRUE(popup->btnContinue && popup->btnContinue->object().activeInHierarchy());
    hands->Tap(popup->btnContinue->object());
    hands->Frames(60);
    EXPECT_TRUE(AnyWindowOpen("PizaFinishTodayOrderUI"));
    EXPECT_EQ(level.CurOrderIndex(), total + 1);
    EXPECT_TRUE(level.IsComLevel());
    EXPECT_TRUE(run->ProblemsBesideShortPauses().empty())
        << run->ProblemsBesideShortPauses().front();
}

// Both boxes keep their lower cards: once the board settles each saved list is its box, and a
// restart of the game shows the same board, without the delivered run.
TEST_F(QuickHandsTest, ARestartAfterTwoRunsInOneFlightShowsTheSameBoard) {
    int k = hands->LeaveLastFormulation();
    V spare = hands->SpareKinds(4);
    ASSERT_TRUE(hands->Fill(
        {spare[2]}, {Stack(k, 10, {spare[0], spare[3]}), Stack(k, 10, {spare[1]}), {spare[3]}}))
        << player->Why();
    ServeTwiceInOneFlight(open[0], open[1]);
    ASSERT_NE(hands->OrderPopup(), nullptr);
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    ASSERT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_EQ(hands->Shown(open[0]), (V{spare[0], spare[3]}));
    const std::string before = BoardSnapshot();
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();

    hands.reset();
    player.reset();
    run.reset();
    run = std::make_unique<GameRun>(dir.path, false, 21);
    player = std::make_unique<ScriptedPlayer>(*run);
    ASSERT_GT(run->RunToStartMenu(), 0);
    run->StartMenu()->OnStartClick();
    std::shared_ptr<MainMenu::LevelTipsUI> tips;
    ASSERT_GT(run->RunUntil([&] { return (tips = OpenBound<MainMenu::LevelTipsUI>()) != nullptr; }),
              0);
    tips->OnGoOnClick();
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    EXPECT_EQ(BoardSnapshot(), before);
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

// While the completing run flies, the sending box answers from the cards it shows: a run of the
// flying kind is refused on it, and its own top run lifts whole and drops on a matching box.
TEST_F(QuickHandsTest, TheSendingBoxAnswersFromItsCardsDuringTheFlight) {
    int k = hands->LeaveLastFormulation();
    V spare = hands->SpareKinds(4);
    const int a = open[0], c = open[1], d = open[2];
    const int six = spare[0], five = spare[1];
    ASSERT_TRUE(hands->Fill({spare[3]}, {Stack(k, 10, {six, five}), {spare[2], k, k}, {five}}))
        << player->Why();
    ASSERT_TRUE(hands->ServeToCup(a)) << player->Why();
    // a shows [6, 5]: the flying kind does not go onto it.
    hands->Tap(hands->Overlay(c));
    ASSERT_TRUE(hands->Until([&] { return hands->Lifted(c); }, 40));
    EXPECT_EQ(hands->box(c).upNum, 2);
    ASSERT_TRUE(hands->Flying());
    EXPECT_EQ(hands->box(a).GetTopCardID(), five);
    EXPECT_FALSE(hands->box(c).CheckCanPutTo(hands->box(a)));
    hands->Tap(hands->Overlay(a));
    ASSERT_TRUE(hands->Until([&] { return hands->board().curSelectBoxIndex == -1; }, 10));
    ASSERT_TRUE(hands->Flying()) << "the flight landed before the drop was tried";
    EXPECT_EQ(hands->Shown(a), (V{six, five}));
    // Once a has sent its whole run on its way, its own top card lifts: a run of one.
    ASSERT_TRUE(hands->Until([&] { return hands->box(a).AllCardIsWaitMove(false); }, 60));
    hands->Tap(hands->Overlay(a));
    ASSERT_TRUE(hands->Until([&] { return hands->board().curSelectBoxIndex == a; }, 10));
    ASSERT_TRUE(hands->Flying()) << "the flight landed before the lift";
    EXPECT_EQ(hands->box(a).upNum, 1);
    ASSERT_TRUE(hands->Until([&] { return hands->Lifted(a); }, 40));
    hands->Tap(hands->Overlay(d));
    ASSERT_NE(hands->OrderPopup(), nullptr);
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    EXPECT_EQ(hands->Shown(a), V{six});
    EXPECT_EQ(hands->Shown(c), (V{spare[2], k, k}));
    EXPECT_EQ(hands->Shown(d), (V{five, five}));
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

// Nothing left to deal, every open box with room, no two tops alike and no run of ten: the deal
// button offers extra cards, and once that offer is declined no move is left (room alone is no
// move without cards to deal), so the fail popup opens.
TEST_F(QuickHandsTest, DecliningExtraCardsOnABoardWithRoomButNoStockOpensTheFailPopup) {
    LevelControl& level = LevelControl::I();
    V spare = hands->SpareKinds(open.size() + 3);
    ASSERT_GE(spare.size(), open.size() + 3);
    std::vector<V> lists{{spare[0], spare[1]}, {spare[2], spare[1]}};
    for (std::size_t i = 2; i < open.size(); ++i) lists.push_back({spare[i + 1]});
    ASSERT_TRUE(hands->Fill({spare[open.size() + 1]}, lists)) << player->Why();
    level.SetWaitCardNum(0);
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    hands->Tap(hands->Overlay(open[0]));
    ASSERT_TRUE(hands->Until([&] { return hands->Lifted(open[0]); }, 40));
    hands->Tap(hands->Overlay(open[1]));
    ASSERT_TRUE(hands->Until([&] { return hands->board().curSelectBoxIndex == -1; }, 10));
    ASSERT_TRUE(player->SettleBoard()) << player->Why();
    EXPECT_EQ(hands->Shown(open[1]), (V{spare[2], spare[1], spare[1]}));
    EXPECT_FALSE(AnyWindowOpen("FailRemindUI"));
    hands->Tap(PlayWindow()->foodTransportBtn->object());
    std::shared_ptr<MainMenu::foodRemindUI> offer;
    ASSERT_TRUE(
        hands->Until([&] { return (offer = OpenBound<MainMenu::foodRemindUI>()) != nullptr; }));
    hands->Frames(30);
    ASSERT_NE(offer->reject, nullptr);
    hands->Tap(offer->reject->object());
    ASSERT_TRUE(hands->Until([&] { return OpenBound<MainMenu::FailRemindUI>() != nullptr; }, 120))
        << BoardSnapshot();
}

}  // namespace
}  // namespace game::test
