// One queued move of a card: where to (in the card's parent space), the direction of the flip
// (a squared length above 0.1 flips the card over on the way), the end scale, the duration and
// what runs at the end.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Card;

struct CardMoveData {
    eng::Ref<Card> card;
    eng::Vec3 localPos;
    eng::Vec3 moveDir;
    std::function<void()> callback;
    float targetScalValue = 1;
    float moveT = 0;
    bool isUp = false;

    CardMoveData() = default;
    CardMoveData(Card* card, eng::Vec3 localPos, eng::Vec3 moveDir, float moveT,
                 float targetScalValue, std::function<void()> callback);
};

}  // namespace game
