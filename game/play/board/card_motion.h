// The motion of one card, frame by frame, on plain values: a queue of moves played one after
// another; a move with a direction flips the card 180 degrees about its leading edge (pivot
// 0.88 x direction), swells it to the flight scale in the first part and follows a quadratic
// arc; a move without one slides straight. A move finishes on the frame after its time is up,
// and its callback runs while the card still counts as moving.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "game/play/board/card_move_data.h"

namespace game {

// What the motion moves: the card's local pose and its face (the flip pivot).
struct CardBody {
    eng::Vec3 localPos;
    eng::Vec3 euler;  // degrees
    float scale = 1;  // uniform local scale
    eng::Vec3 facePos;
    eng::Vec3 faceScale = eng::Vec3::one();
    int texLayout = 0;  // the base of the card's drawing orders
};

// Board values the motion reads.
struct MotionBoard {
    float cardScaleV = 1.2f;
    float moveCurH = 2;
    int curMaxCardSort = 0;
};

class CardMotion {
public:
    static constexpr float kPivot = 0.88f;

    void AddMoveTarget(CardMoveData data) { cardMoveDatas.push_back(std::move(data)); }
    // One frame; index is the card's position (drawing order while flipping). At the end of a
    // move the body takes the end pose and the callback runs before the card stops moving.
    void Step(CardBody& body, float dt, const MotionBoard& board, int index);
    // Step in two halves for a caller that applies the body before the callback runs: answers
    // the ending move's callback (finished set), then the caller runs it and calls EndMove.
    std::function<void()> Advance(CardBody& body, float dt, const MotionBoard& board, int index,
                                  bool& finished);
    void EndMove() { isMoving = false; }
    // Empties the queue, forgets the callback (it never runs), unit scale, no rotation, pivot
    // back.
    void ForceStopMove(CardBody& body, int index);
    void ClearQueue() { cardMoveDatas.clear(); }

    bool IsBusy() const { return isMoving || !cardMoveDatas.empty(); }
    // What is left of the running move: |duration - elapsed|, 0 when idle.
    float MoveComAfterTime() const;

    eng::Vec3 moveTarget, moveStart, moveControl;
    std::function<void()> moveCallback;
    float moveDuration = 0.5f;
    eng::Vec3 moveDir;
    float targetScale = 1, startScale = 1;
    bool isMoving = false;
    std::vector<CardMoveData> cardMoveDatas;
    float moveElapsed = 0;
    bool isFlipping = false;
    eng::Vec3 flipAxis, backScale;
    float tempStart = 0;
    float scaleUpPart = 0.2f;

private:
    bool BeginNextMove(CardBody& body, const MotionBoard& board, int index);
    void SetPivot(CardBody& body, eng::Vec3 d, const MotionBoard& board, int index);
    void ResetPivot(CardBody& body, int index);
    std::function<void()> Finish(CardBody& body, int index);
};

}  // namespace game
