// One card's moves frame by frame: slides, flips, the swell and the stop.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/board/card_motion.h"

namespace game {
namespace {

// Steps one CardMotion by hand with fixed frame times and checks the CardBody it writes to. Moves
// wait in a queue: the first Step on a waiting move only begins it, later ones advance it, and the
// callback runs in a further Step once the time is used up. A one-second move at 0.1 s therefore
// takes twelve steps, which is why the loops below count one begin and one finish on top of the
// duration.
CardMoveData Move(eng::Vec3 to, eng::Vec3 dir, float t, float scale, std::function<void()> cb) {
    return CardMoveData(nullptr, to, dir, t, scale, std::move(cb));
}

TEST(CardMotion, ZeroSecondMoveStartsThenFinishesOnTheNextFrame) {
    CardMotion m;
    CardBody body;
    body.scale = 0.6f;
    int done = 0;
    m.AddMoveTarget(Move({1, 2, 0}, {}, 0, 1, [&] {
        EXPECT_TRUE(m.isMoving);  // the callback runs while the card still moves
        ++done;
    }));
    MotionBoard board;
    m.Step(body, 1 / 60.f, board, 0);
    EXPECT_TRUE(m.isMoving);
    EXPECT_EQ(done, 0);
    m.Step(body, 1 / 60.f, board, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m.isMoving);
    EXPECT_EQ(body.localPos, (eng::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(body.scale, 1);
}

TEST(CardMotion, OneSecondFlipShowsTheBackFromHalfTime) {
    CardMotion m;
    CardBody body;
    MotionBoard board;
    int done = 0;
    m.AddMoveTarget(Move({0, 3, 0}, {0, 1, 0}, 1, 1, [&] { ++done; }));
    // The position moves 0.88 along the direction and the face 0.88 back, so their sum is
    // unchanged and the card does not jump when the flip begins.
    m.Step(body, 0.1f, board, 2);  // begins: pivot at 0.88 x direction
    EXPECT_TRUE(m.isFlipping);
    EXPECT_NEAR(body.localPos.y, 0.88f, 1e-5f);
    EXPECT_NEAR(body.facePos.y, -0.88f, 1e-5f);
    // The axis is the direction turned a quarter clockwise: (0, 1) gives (1, 0), and (1, 0) gives
    // (0, -1) in the swell test.
    EXPECT_EQ(m.flipAxis, (eng::Vec3{1, 0, 0}));
    float maxScale = 0;
    for (int i = 0; i < 4; ++i) m.Step(body, 0.1f, board, 2);  // 0.4 s
    EXPECT_EQ(body.faceScale, eng::Vec3::one());
    for (int i = 0; i < 6; ++i) {
        m.Step(body, 0.1f, board, 2);
        maxScale = std::max(maxScale, body.scale);
    }
    // Half a turn about x also inverts y, so the mirrored y scale keeps the back upright.
    EXPECT_EQ(body.faceScale, (eng::Vec3{1, -1, 1}));  // from 0.5 s on
    EXPECT_NEAR(body.euler.x, 180, 1e-3f);
    EXPECT_EQ(done, 0);
    // The ten steps after the beginning used up the second; this one finishes the move and resets
    // the turn and the mirroring together.
    m.Step(body, 0.1f, board, 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(body.faceScale, eng::Vec3::one());
    EXPECT_EQ(body.euler, eng::Vec3{});
    EXPECT_NEAR(body.localPos.y, 3, 1e-5f);
    EXPECT_GT(maxScale, 1.05f);
}

TEST(CardMotion, SwellRisesToTheFlightScaleInTheFirstFifth) {
    CardMotion m;
    CardBody body;
    MotionBoard board;
    m.AddMoveTarget(Move({3, 0, 0}, {1, 0, 0}, 1, 1, {}));
    m.Step(body, 0.1f, board, 0);
    m.Step(body, 0.1f, board, 0);
    m.Step(body, 0.1f, board, 0);  // 0.2 s: the end of the swell
    EXPECT_NEAR(body.scale, 1.2f, 1e-4f);
    EXPECT_EQ(m.flipAxis, (eng::Vec3{0, -1, 0}));
    // One long step to 0.5 s, past the peak, so the scale is already on its way back to 1.
    m.Step(body, 0.3f, board, 0);
    EXPECT_LT(body.scale, 1.2f);
}

TEST(CardMotion, StartScaleNearTheFlightScaleScalesStraight) {
    CardMotion m;
    CardBody body;
    body.scale = 1.15f;
    MotionBoard board;
    m.AddMoveTarget(Move({0, 1, 0}, {0, 1, 0}, 1, 1, {}));
    m.Step(body, 0.1f, board, 0);
    for (int i = 0; i < 5; ++i) m.Step(body, 0.1f, board, 0);
    // Halfway from 1.15 to 1 is 1.075. The scale moves in a straight line here and does not rise
    // to 1.2 first.
    EXPECT_NEAR(body.scale, 1.15f + (1 - 1.15f) * 0.5f, 1e-4f);
}

TEST(CardMotion, StopMidFlipDropsTheCallback) {
    CardMotion m;
    CardBody body;
    MotionBoard board;
    bool ran = false;
    m.AddMoveTarget(Move({0, 3, 0}, {0, 1, 0}, 1, 1, [&] { ran = true; }));
    // A second move is waiting, so IsBusy can only turn false if the stop empties the queue as
    // well as the current move.
    m.AddMoveTarget(Move({0, 5, 0}, {}, 1, 1, {}));
    // One step begins the move and three advance it to 0.3 s, still inside the flip, with the
    // pivot offset applied.
    for (int i = 0; i < 4; ++i) m.Step(body, 0.1f, board, 1);
    eng::Vec3 at = body.localPos;
    m.ForceStopMove(body, 1);
    EXPECT_FALSE(m.IsBusy());
    EXPECT_FLOAT_EQ(body.scale, 1);
    EXPECT_EQ(body.euler, eng::Vec3{});
    EXPECT_NEAR(body.localPos.y, at.y - 0.88f, 1e-5f);  // pivot-corrected
    EXPECT_EQ(body.facePos, eng::Vec3{});
    // Two seconds of further steps, longer than the stopped move had left, would reveal a callback
    // that had only been delayed.
    for (int i = 0; i < 20; ++i) m.Step(body, 0.1f, board, 1);
    EXPECT_FALSE(ran);
}

TEST(CardMotion, CallbackMayQueueTheNextMove) {
    CardMotion m;
    CardBody body;
    MotionBoard board;
    int step = 0;
    m.AddMoveTarget(Move({1, 0, 0}, {}, 0.1f, 1, [&] {
        ++step;
        // This adds to the queue from inside the finishing move's callback, so the motion must
        // still pick up an entry added at that moment.
        m.AddMoveTarget(Move({2, 0, 0}, {}, 0.1f, 1, [&] { ++step; }));
    }));
    for (int i = 0; i < 10; ++i) m.Step(body, 0.05f, board, 0);
    EXPECT_EQ(step, 2);
    EXPECT_NEAR(body.localPos.x, 2, 1e-5f);
}

}  // namespace
}  // namespace game
