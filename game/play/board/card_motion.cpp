/*
 * Plays queued moves on a body passed in by the caller. An Advance call that finds no running move
 * takes the next one and spends no time; later calls move the body until the time is up, and one
 * more sets the end pose and hands back the callback. Finish leaves isMoving set, so EndMove has
 * to follow, or the next Advance would finish the same move again.
 */
#include "game/play/board/card_motion.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr eng::Vec3 kUp{0, 1, 0};
constexpr eng::Vec3 kRight{1, 0, 0};
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Ratio(float a, float b) {
    // A move without duration counts as complete, which avoids dividing by zero.
    return b > 0 ? a / b : 1.0f;
}
}  // namespace

float CardMotion::MoveComAfterTime() const {
    return isMoving ? std::fabs(moveDuration - moveElapsed) : 0.0f;
}

void CardMotion::SetPivot(CardBody& body, eng::Vec3 d, const MotionBoard& board, int index) {
    // Reverses the order within a flying stack: with a top position of 12, index 3 gets 109 and
    // index 4 gets 108.
    body.texLayout = board.curMaxCardSort - index + 100;
    eng::Vec3 o = d * kPivot;
    body.facePos = body.facePos - o;
    body.localPos += o;
    moveTarget = moveTarget - o;
}

void CardMotion::ResetPivot(CardBody& body, int index) {
    body.texLayout = index;
    body.localPos = body.localPos - moveDir * kPivot;
    moveTarget += moveDir * kPivot;
    body.facePos = {};
    body.faceScale = eng::Vec3::one();
}

bool CardMotion::BeginNextMove(CardBody& body, const MotionBoard& board, int index) {
    if (cardMoveDatas.empty()) return false;
    CardMoveData& next = cardMoveDatas.front();
    moveTarget = next.localPos;
    moveCallback = std::move(next.callback);
    moveDuration = next.moveT;
    moveDir = next.moveDir;
    targetScale = next.targetScalValue;
    // next refers into the queue, so everything needed is taken out before the erase.
    cardMoveDatas.erase(cardMoveDatas.begin());
    moveStart = body.localPos;
    startScale = body.scale;
    moveElapsed = 0;
    isFlipping = false;
    if (eng::Vec3::dot(moveDir, moveDir) > 0.1f) {
        isFlipping = true;
        SetPivot(body, moveDir, board, index);
        // Read again because SetPivot has moved the body; the old start would put the path 0.88
        // off.
        moveStart = body.localPos;
        if (std::fabs(moveDir.x) > std::fabs(moveDir.y)) {
            flipAxis = moveStart.x < moveTarget.x ? -kUp : kUp;
            // A half turn about the vertical axis mirrors the face left to right, and the negative
            // x scale undoes that.
            backScale = {-1, 1, 1};
        } else {
            flipAxis = moveTarget.y > moveStart.y ? kRight : -kRight;
            backScale = {1, -1, 1};
        }
    }
    isMoving = true;
    moveControl = moveStart + kUp * board.moveCurH;
    return true;
}

std::function<void()> CardMotion::Finish(CardBody& body, int index) {
    ResetPivot(body, index);
    backScale = {};
    // ResetPivot has to come first, since it turns moveTarget back into the requested end point.
    body.localPos = moveTarget;
    body.scale = targetScale;
    body.euler = {};
    // Taken out first: the callback may queue or stop moves of this card.
    std::function<void()> done = std::move(moveCallback);
    moveCallback = nullptr;
    return done;
}

void CardMotion::Step(CardBody& body, float dt, const MotionBoard& board, int index) {
    bool finished = false;
    std::function<void()> done = Advance(body, dt, board, index, finished);
    if (done) done();
    if (finished) EndMove();
}

std::function<void()> CardMotion::Advance(CardBody& body, float dt, const MotionBoard& board,
                                          int index, bool& finished) {
    finished = false;
    if (!isMoving) {
        BeginNextMove(body, board, index);
        return {};
    }
    // Tested before time is added, so the full-time pose gets a frame of its own. A 0.5 s move at
    // 0.2 s a frame takes five calls: start, 0.2, 0.4, 0.6, finish.
    if (moveElapsed >= moveDuration) {
        finished = true;
        return Finish(body, index);
    }
    moveElapsed += dt;
    float t = Clamp01(Ratio(moveElapsed, moveDuration));
    if (!isFlipping) {
        body.localPos = moveStart + (moveTarget - moveStart) * t;
        return {};
    }
    body.euler = flipAxis * (180.0f * t);
    // Halfway the card stands edge-on, so the face can be swapped unseen. From here higher indices
    // draw on top again.
    if (Ratio(moveElapsed, moveDuration) >= 0.5f) {
        body.faceScale = backScale;
        body.texLayout = index + board.curMaxCardSort;
    }
    if (std::fabs(startScale - board.cardScaleV) < 0.1f) {
        body.scale = startScale + (targetScale - startScale) * t;
    } else if (moveElapsed <= moveDuration * scaleUpPart) {
        // For a 0.5 s move with scaleUpPart 0.2, the swell takes the first 0.1 s.
        float u = Clamp01(Ratio(moveElapsed, moveDuration * scaleUpPart));
        body.scale = startScale + (board.cardScaleV - startScale) * u;
        tempStart = moveElapsed;
    } else {
        float v = Clamp01(Ratio(moveElapsed, moveDuration + tempStart));
        body.scale = board.cardScaleV + (targetScale - board.cardScaleV) * v;
    }
    // Blends start to control and control to target, then blends the results. The control point
    // lies moveCurH above the start: with both ends at height 0 and control at 2, the middle of
    // the path is at height 1.
    eng::Vec3 a = moveStart + (moveControl - moveStart) * t;
    eng::Vec3 b = moveControl + (moveTarget - moveControl) * t;
    body.localPos = a + (b - a) * t;
    return {};
}

void CardMotion::ForceStopMove(CardBody& body, int index) {
    cardMoveDatas.clear();
    moveCallback = nullptr;
    isMoving = false;
    body.scale = 1;
    body.euler = {};
    ResetPivot(body, index);
}

}  // namespace game
