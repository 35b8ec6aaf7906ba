// The level-play window over a started level: outlets, bindings, layout and taps that reach the
// board through the engine's input.
#include <gtest/gtest.h>

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

TEST(LevelPlayWindow, OpensOverTheLevelWithEveryOutletAndDealsOnce) {
    TempDir dir("window-open");
    GameRun run(dir.path, true, 21);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    auto w = PlayWindow();
    ASSERT_TRUE(w);
    run.Shot("level_window_9x16.png");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
