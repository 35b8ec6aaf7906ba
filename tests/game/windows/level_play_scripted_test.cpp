// A level played through the level-play window: the engine's input script taps the box
// overlays, the deal button, the cup and the trash until an order completes; then the next
// order begins and the window shows it.
#include <gtest/gtest.h>

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

struct OrderWatch {
    OrderWatch() {
        handler = [this](const gf::Args&) { ++completed; };
        gf::MsgDispatcher::AddEventListener("ComOneOrder", handler);
    }
    ~OrderWatch() { gf::MsgDispatcher::RemoveEventListener("ComOneOrder", handler); }
    gf::MsgDispatcher::EventHandler handler;
    int completed = 0;
};

// Each decision is a tap on the window, landed before the player looks again.
void TapTheWindow(GameRun& run, ScriptedPlayer& player) {
    auto tap = [&run](const eng::Object& o) {
        TapAt(ScreenOf(o));
        run.Frames(3);
    };
    player.hands.box = [tap](int i) {
        tap(MainLevelPlayUICtrl::I().cardsItems[std::size_t(i)]->canPlayce->object());
    };
    player.hands.cup = [tap] { tap(PlayWindow()->milkTeaCup->object()); };
    player.hands.trash = [tap] { tap(PlayWindow()->gartbage->object()); };
    player.hands.deal = [tap] { tap(PlayWindow()->foodTransportBtn->object()); };
}

TEST(LevelPlayScripted, TapsThroughTheWindowCompleteAnOrderAndTheNextBegins) {
    TempDir dir("scripted-window");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    OrderWatch orders;
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    TapTheWindow(run, player);
    LevelControl& level = LevelControl::I();
    int taps = 0;
    for (int step = 0; step < 400 && orders.completed == 0; ++step) {
        ASSERT_TRUE(player.Settle()) << "step " << step << player.Why();
        ASSERT_EQ(CardsAgainstSavedLists(), "") << "step " << step;
        if (orders.completed) break;
        ASSERT_NE(player.Act(), ScriptedPlayer::Action::None)
            << "stuck at step " << step << " " << BoardSnapshot();
        ++taps;
    }
    ASSERT_EQ(orders.completed, 1) << BoardSnapshot();
    EXPECT_GT(taps, 3);
    EXPECT_EQ(level.CurOrderIndex(), 2);
    ASSERT_TRUE(player.Settle()) << player.Why();

    // The order popup's continue button starts the next order; here the test does it.
    ASSERT_TRUE(level.StartNextOrder());
    MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
    ASSERT_GT(run.RunUntil([&] { return ctrl.materialMeshItems.size() == 10u; }, 60), 0);
    const std::vector<int>& next = level.CurOrderFormulationIDList;
    for (std::size_t n = 0; n < next.size(); ++n) {
        ASSERT_TRUE(ctrl.materialMeshItems[n]->formulation);
        EXPECT_EQ(ctrl.materialMeshItems[n]->formulation->id, next[n]);
    }
    EXPECT_NE(PlayWindow()->finishRecordText->text().find("1/"), std::string::npos);
    // The next order is played through the window too.
    ASSERT_TRUE(player.Settle()) << player.Why();
    ASSERT_NE(player.Act(), ScriptedPlayer::Action::None);
    ASSERT_TRUE(player.Settle()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// The last order of the level starts no next one: the counter still counts it as served, so
// the day summary opens over "8/8".
TEST(LevelPlayScripted, TheLastOrderServedShowsEveryOrderOnTheCounter) {
    TempDir dir("scripted-last-order");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    OrderWatch orders;
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    TapTheWindow(run, player);
    LevelControl& level = LevelControl::I();
    const int total = level.TotalOrderNum();
    // The level has reached its last order (the order popup's continue button starts it).
    level.SetCurOrderIndex(total);
    ASSERT_TRUE(level.StartNextOrder());
    run.Frames(2);
    const std::string before = PlayWindow()->finishRecordText->text();
    EXPECT_NE(before.find(std::to_string(total - 1) + "/" + std::to_string(total)),
              std::string::npos)
        << before;
    // All but one ingredient served, ten of the last on the first open box: the player lifts
    // them and taps the cup.
    const std::vector<int> needed = level.CurOrderFormulationIDList;
    ASSERT_FALSE(needed.empty());
    level.CurOrderComFormulationIDList().assign(needed.begin(), needed.end() - 1);
    std::vector<int> open;
    for (std::size_t i = 0; i < GameControl::I()->boxes.size(); ++i)
        if (Box* b = GameControl::I()->boxes[i].get(); b && b->boxInfo().IsUnlock())
            open.push_back(int(i));
    ASSERT_TRUE(FillOpenBoxes(run, open, {std::vector<int>(10, needed.back())}));
    for (int step = 0; step < 20 && orders.completed == 0; ++step) {
        ASSERT_TRUE(player.Settle()) << "step " << step << player.Why();
        if (orders.completed) break;
        ASSERT_NE(player.Act(), ScriptedPlayer::Action::None) << BoardSnapshot();
    }
    ASSERT_EQ(orders.completed, 1) << BoardSnapshot();
    run.Frames(2);
    const std::string after = PlayWindow()->finishRecordText->text();
    EXPECT_NE(after.find(std::to_string(total) + "/" + std::to_string(total)), std::string::npos)
        << after;
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
