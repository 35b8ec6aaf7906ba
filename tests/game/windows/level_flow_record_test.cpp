// The first level's record and the deal rules that follow it: the highest order reached while
// the first level is not complete is kept across a restart of the level, and once a whole level
// is complete the orders deal under their second kind limit, also after the game restarts.
#include <gtest/gtest.h>

#include "tests/game/windows/quick_hands_fixture.h"

namespace game::test {
namespace {

int KindLimit(int order, bool afterFirstLevel) {
    const auto* row = gf::ConfigMgr::Instance().dicOrders.Find(order);
    EXPECT_NE(row, nullptr) << order;
    return row ? (afterFirstLevel ? row->limiKindNum2 : row->limiKindNum) : -1;
}

TEST(LevelFlowRecord, TheFirstLevelsRecordAndTheSecondKindLimit) {
    TempDir dir("level-record");
    auto run = std::make_unique<GameRun>(dir.path, false, 21);
    auto player = std::make_unique<ScriptedPlayer>(*run);
    auto hands = std::make_unique<QuickHands>(*run, *player);
    ASSERT_TRUE(OpenLevelWindow(*run, *player)) << player->Why();
    LevelControl& level = LevelControl::I();
    const int total = level.TotalOrderNum();
    ASSERT_GE(total, 4);
    // The two limits differ in the shipped table, so the switch shows.
    ASSERT_NE(KindLimit(1, false), KindLimit(1, true));
    EXPECT_FALSE(level.isComFirstLevel());
    EXPECT_EQ(level.firstLevelFirstOder(), 1);
    EXPECT_EQ(level.curOrderPutKindLim, KindLimit(1, false));
    auto recorded = [&](int n) { return run->Count("当前记录的值为" + std::to_string(n)); };

    // Each order reached in the first level raises the record and deals under the first limit.
    for (int order = 2; order <= 3; ++order) {
        ASSERT_TRUE(hands->NextOrderByGm()) << player->Why();
        EXPECT_EQ(level.CurOrderIndex(), order);
        EXPECT_EQ(level.firstLevelFirstOder(), order);
        EXPECT_EQ(recorded(order), 1);
        EXPECT_EQ(level.curOrderPutKindLim, KindLimit(order, false));
    }
    // A restarted level starts again at order 1; the record keeps the highest order reached.
    level.RestartLevel();
    ASSERT_TRUE(player->Settle()) << player->Why();
    EXPECT_EQ(level.CurOrderIndex(), 1);
    EXPECT_EQ(level.firstLevelFirstOder(), 3);
    ASSERT_TRUE(hands->NextOrderByGm()) << player->Why();
    EXPECT_EQ(level.firstLevelFirstOder(), 3);
    EXPECT_EQ(recorded(2), 1);
    EXPECT_EQ(level.curOrderPutKindLim, KindLimit(2, false));
    // The whole first level: the record ends one past the last order.
    while (level.CurOrderIndex() < total) ASSERT_TRUE(hands->NextOrderByGm()) << player->Why();
    EXPECT_FALSE(level.isComFirstLevel());
    level.ComOneOrder_GM();
    EXPECT_TRUE(level.isComFirstLevel());
    EXPECT_EQ(level.firstLevelFirstOder(), total + 1);
    EXPECT_EQ(recorded(total + 1), 1);
    ASSERT_NE(hands->OrderPopup(), nullptr);
    EXPECT_TRUE(run->ProblemsBesideShortPauses().empty())
        << run->ProblemsBesideShortPauses().front();

    // The game restarts; the next level deals under the second limit and the record stays.
    hands.reset();
    player.reset();
    run.reset();
    run = std::make_unique<GameRun>(dir.path, false, 21);
    player = std::make_unique<ScriptedPlayer>(*run);
    hands = std::make_unique<QuickHands>(*run, *player);
    ASSERT_TRUE(OpenLevelWindow(*run, *player)) << player->Why();
    LevelControl& next = LevelControl::I();
    EXPECT_TRUE(next.isComFirstLevel());
    EXPECT_EQ(next.CurOrderIndex(), 1);
    EXPECT_EQ(next.curOrderPutKindLim, KindLimit(1, true));
    EXPECT_GE(run->Count("当前的限制种类数量为" + std::to_string(KindLimit(1, true))), 1);
    ASSERT_TRUE(hands->NextOrderByGm()) << player->Why();
    EXPECT_EQ(next.curOrderPutKindLim, KindLimit(2, true));
    EXPECT_EQ(next.firstLevelFirstOder(), total + 1);
    EXPECT_EQ(run->Count("当前记录的值为"), 0);
    EXPECT_TRUE(run->ProblemsBesideShortPauses().empty())
        << run->ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
