// The shipped start: the procedures to the start menu over the loaded level scene.
#include <gtest/gtest.h>

#include "framework/kernel/core/procedure_manager.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"
#include "framework/media/time/time_module.h"
#include "framework/ui/pool/game_object_pool_control.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/start/game_start.h"
#include "game/start/procedures.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

// Most steps on the way to the menu leave no object to inspect, so their log lines serve as
// evidence. A count of exactly 1 also catches a step that ran twice.
TEST(GameStartRun, ProceduresReachTheStartMenuOverTheLevelScene) {
    TempDir dir("start");
    GameRun run(dir.path, true);
    ASSERT_GT(run.RunToStartMenu(), 0);
    EXPECT_EQ(run.Count("OpenLoadingUI"), 1);
    EXPECT_EQ(run.Count("预加载完成"), 1);
    EXPECT_EQ(run.Count("显示主UI"), 1);
    EXPECT_EQ(run.player->world().activeScene().name(), "LevelScene");
    auto& procedures = gf::GameFrameEntry::GetModule<gf::ProcedureManager>();
    EXPECT_NE(dynamic_cast<ProcedureStarGame*>(procedures.CurrentProcedure()), nullptr);
    // Preload passed on within the same call.
    EXPECT_EQ(run.Count("Leave 'game::ProcedurePreLoad'"), 1);
    auto& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();
    auto* procedure = dynamic_cast<ProcedureStarGame*>(procedures.CurrentProcedure());
    ASSERT_NE(procedure, nullptr);
    EXPECT_NE(procedure->PlayTimeTimer(), -1);
    // This is a lower bound because other parts of the game may keep loop timers of their own.
    EXPECT_GE(time.LoopTimerCount(), 1u);
    EXPECT_TRUE(gf::MsgDispatcher::HasEventListener("ReadyExitGame"));
    EXPECT_EQ(gf::AppSetting::mineGameModelName, "MainLevelModel");
    EXPECT_TRUE(gf::GameStartEntry::EnterGame);
    // Thirteen controls, not initialised at registration, the pool control first.
    const auto& controls = gf::GameFrameEntry::GetModule<gf::MineGameLogicModule>().Controls();
    // Registration order is part of what is checked. With 13 entries the valid indices are 0 to
    // 12, so the fixed positions 3 and 10 below can be read.
    ASSERT_EQ(controls.size(), 13u);
    EXPECT_EQ(controls.front(), static_cast<gf::IControl*>(&gf::GameObjectPoolControl::I()));
    EXPECT_EQ(controls[3], static_cast<gf::IControl*>(&LevelControl::I()));
    EXPECT_EQ(controls[10], static_cast<gf::IControl*>(&BoxControl::I()));
    ASSERT_EQ(DebugCostomControl::Functions().size(), 1u);
    EXPECT_EQ(DebugCostomControl::Functions()[0].functionName, "打开全屏GM");
    // The board under the menu: ten boxes, covered once, camera depth 9.
    GameControl* board = GameControl::I();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->boxes.size(), 10u);
    EXPECT_EQ(board->openTopUINum, 1);
    EXPECT_FLOAT_EQ(board->sceneCamera->depth, 9);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    run.Shot("start_menu_over_level_scene.png");
}

TEST(GameStartRun, LeavingRemovesTheTimerAndTheListenerOnce) {
    TempDir dir("leave");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    // The pointer is taken before the exit message, since afterwards the current procedure is
    // another one. The procedure object survives being left, which lets its timer be read again
    // below.
    auto* procedure = dynamic_cast<ProcedureStarGame*>(
        gf::GameFrameEntry::GetModule<gf::ProcedureManager>().CurrentProcedure());
    ASSERT_NE(procedure, nullptr);
    // Without a running timer here, the later check for -1 would pass even if leaving removed
    // nothing.
    ASSERT_NE(procedure->PlayTimeTimer(), -1);
    // Listeners run inside this call, so the change of procedure can be checked with no frame in
    // between.
    gf::MsgDispatcher::SendMessage("ReadyExitGame");
    EXPECT_EQ(run.Count("Enter 'game::ProcedureExitGame'"), 1);
    EXPECT_EQ(run.Count("Leave 'game::ProcedureStarGame'"), 1);
    EXPECT_EQ(procedure->PlayTimeTimer(), -1);
    int exits = run.Count("Enter 'game::ProcedureExitGame'");
    // The listener went with the procedure, so this second message finds nobody to start another
    // exit: the count was 1 before it and has to stay 1.
    gf::MsgDispatcher::SendMessage("ReadyExitGame");
    EXPECT_EQ(run.Count("Enter 'game::ProcedureExitGame'"), exits);
    run.Frames(5);
}

// The start has already registered the controls, so the explicit call is the second round. The
// count covers the whole run, so 13 means one warning per control and none from the first round.
TEST(GameStartRun, RegisteringTheControlsTwiceWarnsForEach) {
    TempDir dir("twice");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto* gameStart = run.player->world().findComponent<GameStart>(true);
    ASSERT_NE(gameStart, nullptr);
    gameStart->RegisterLogicCtr();
    EXPECT_EQ(run.Count("]已经被注册"), 13);
}

}  // namespace
}  // namespace game::test
