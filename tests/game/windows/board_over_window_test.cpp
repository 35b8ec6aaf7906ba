// What the board shows near the level window's top draws over that window: the refusal tip that
// sits on the order panel, a lifted run's count and the cards flying to the cup or the trash.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "game/play/board/card.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// Overlay canvases draw after every camera below this depth.
constexpr float kOverlay = 1e9f;

// The deepest camera that draws objects of the layer (none: -1).
float DrawnAtDepth(const eng::Object& o) {
    float depth = -1;
    for (eng::Camera* cam : eng::Camera::all())
        if (cam->object().activeInHierarchy() && cam->enabled() && cam->sees(o.layer()))
            depth = std::max(depth, cam->depth);
    return depth;
}

TEST(BoardOverWindow, TipCountAndFlyingCardsDrawOverTheLevelWindow) {
    TempDir dir("board-over-window");
    GameRun run(dir.path, true, 21, 720, 1280);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    GameControl& board = *GameControl::I();
    // The refusal tip sits on the order panel: a camera after the window draws it.
    LevelControl::I().ShowTip(LevelControl::I().langConfigHelper.Tip_NoMargent(), true,
                              UIType::NormalTip);
    run.Frames(3);
    run.Shot("board_tip_over_window.png");
    EXPECT_GT(DrawnAtDepth(board.texTip->object()), kOverlay);
    // A run lifted and served: its count, then its cards in flight, draw after the window.
    bool served = false;
    for (int i = 0; i < 300 && !served; ++i) {
        ASSERT_TRUE(player.Settle()) << player.Why();
        ScriptedPlayer::Action a = player.Act();
        ASSERT_NE(a, ScriptedPlayer::Action::None);
        if (a == ScriptedPlayer::Action::Cup || a == ScriptedPlayer::Action::Trash) {
            run.Frames(2);
            ASSERT_GE(board.curSelectBoxIndex, 0);
            Box* lifted = board.boxes[std::size_t(board.curSelectBoxIndex)].get();
            ASSERT_NE(lifted, nullptr);
            Card* top = lifted->cards.back().get();
            ASSERT_NE(top, nullptr);
            eng::Object* num = top->texNum ? &top->texNum->object() : nullptr;
            ASSERT_NE(num, nullptr);
            EXPECT_TRUE(num->activeInHierarchy()) << "a lifted run shows its count";
            EXPECT_GT(DrawnAtDepth(*num), kOverlay);
            auto& flights =
                a == ScriptedPlayer::Action::Cup ? board.flyToCupCards : board.flyToTrashCards;
            // The second tap, to the cup or the trash, once the run has risen.
            for (int f = 0; f < 120 && flights.empty(); ++f) player.Frame();
            run.Frames(3);
            ASSERT_FALSE(flights.empty());
            for (auto& ref : flights)
                if (Card* c = ref.get()) {
                    EXPECT_GT(DrawnAtDepth(c->object()), kOverlay);
                }
            served = true;
        } else {
            player.Frame();
        }
    }
    EXPECT_TRUE(served);
    ASSERT_TRUE(player.Settle()) << player.Why();
    // Landed cards go back to the board's own layer for their next deal.
    for (auto& ref : board.boxes)
        if (Box* b = ref.get())
            for (auto& c : b->cards)
                if (c.get()) {
                    EXPECT_LT(DrawnAtDepth(c->object()), kOverlay);
                }
    run.Shot("board_over_window.png");
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
